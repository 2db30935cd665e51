#pragma once
#include <string>

namespace qh {

// One game per data folder: an advisory lock on "quillhaven.lock" in the folder, held while the
// object lives. Another game on the same folder (another process, or another lock in this one)
// cannot take it, so two games never write the same save.
class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "quillhaven.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False, with the reason, when the folder is in use or the lock file cannot be made.
    bool Acquire(const std::string& folder, std::string& error);
    void Release();
    bool Held() const { return _fd >= 0; }

private:
    int _fd = -1;
};

} // namespace qh
