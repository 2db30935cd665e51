#pragma once
#include <string>
#include <string_view>

namespace qh {

// The file operations the save file needs, on POSIX. Every operation is virtual so a test can
// make one of them fail (a full disk, a read-only folder) and watch the game cope. Failures
// return false (or -1) and put the reason into `error`.
class SaveFileSystem {
public:
    enum class ReadStatus { Ok, Missing, Failed };

    // The errno of the last failure (0 before any), so the game can tell a full disk from a
    // read-only folder.
    int errorCode = 0;

    virtual ~SaveFileSystem() = default;

    virtual ReadStatus ReadAll(const std::string& path, std::string& out, std::string& error);
    virtual bool Exists(const std::string& path);
    virtual bool MakeDirectories(const std::string& dir, std::string& error);
    // Creates a new file; -1 when anything (a file, a link) is at that path already.
    virtual int OpenForWrite(const std::string& path, std::string& error);
    virtual bool WriteAll(int fd, std::string_view data, std::string& error);
    virtual bool Sync(int fd, std::string& error);
    virtual bool Close(int fd, std::string& error);
    // Replaces `to` if it exists, atomically.
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error);
    virtual bool Remove(const std::string& path, std::string& error);
    // Makes a rename in `dir` durable.
    virtual bool SyncDirectory(const std::string& dir, std::string& error);

protected:
    // Records errno and its text after `what`; returns false.
    bool Failed(std::string& error, const std::string& what);
};

} // namespace qh
