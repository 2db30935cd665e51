#pragma once
#include "game/save/SaveFileSystem.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qh {

// One save file on disk. A write goes to a temporary file beside it (a new, unique one each time,
// never a file or link that is there already), is synced and renamed over the old file, so a
// crash at any point leaves either the previous file or the new one. A file that could not be
// read is moved aside rather than overwritten.
class SaveFileStore {
public:
    using ReadStatus = SaveFileSystem::ReadStatus;

    explicit SaveFileStore(std::string path, std::shared_ptr<SaveFileSystem> fs = nullptr);

    const std::string& Path() const { return _path; }
    std::string Folder() const;
    // A fresh name beside the save for one write: "<save>.tmp-<random>".
    std::string NewTempPath() const;

    ReadStatus Read(std::string& content, std::string& error) const;
    // False on any failure; the previous file is then as it was.
    bool WriteAtomic(std::string_view content, std::string& error) const;
    // Renames the file to "<name>.unreadable-<UTC time>" in the same folder (with "-2", "-3"... if
    // that name is taken) and returns the new path.
    std::optional<std::string> MoveAside(std::string& error, std::time_t now = std::time(nullptr)) const;

    // $XDG_DATA_HOME/quillhaven, else ~/.local/share/quillhaven.
    static std::string DefaultDataFolder();

private:
    std::string _path;
    std::shared_ptr<SaveFileSystem> _fs;
};

} // namespace qh
