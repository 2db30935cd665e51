#pragma once
#include "game/save/SaveFileSystem.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qh {

// One save file on disk, with its second generation "<name>.bak" beside it. A write goes to a
// temporary file beside its target (a new, unique one each time, never a file or link that is
// there already), is synced and renamed over the old file, so a crash at any point leaves either
// the previous file or the new one. A file that could not be read is moved aside rather than
// overwritten.
class SaveFileStore {
public:
    using ReadStatus = SaveFileSystem::ReadStatus;

    explicit SaveFileStore(std::string path, std::shared_ptr<SaveFileSystem> fs = nullptr);

    const std::string& Path() const { return _path; }
    std::string Folder() const;
    // A fresh name beside the save (or `target`) for one write: "<save>.tmp-<random>".
    std::string NewTempPath() const { return NewTempPath(_path); }
    static std::string NewTempPath(const std::string& target);
    std::string BackupPath() const { return _path + ".bak"; }

    ReadStatus Read(std::string& content, std::string& error) const;
    ReadStatus ReadBackup(std::string& content, std::string& error) const;
    // False on any failure; the previous file is then as it was. With `keepSecondGeneration`,
    // once the new content is safely in its temporary file, the file as it is now is copied over
    // the second generation (the same atomic way) before the new one takes its place; a failure
    // there leaves both files as they were.
    bool WriteAtomic(std::string_view content, std::string& error, bool keepSecondGeneration = false) const;
    // Renames the file (or the second generation) to "<name>.unreadable-<UTC time>" in the same
    // folder (with "-2", "-3"... if that name is taken) and returns the new path.
    std::optional<std::string> MoveAside(std::string& error, std::time_t now = std::time(nullptr)) const;
    std::optional<std::string> MoveBackupAside(std::string& error, std::time_t now = std::time(nullptr)) const;
    // The errno of the last failed operation.
    int LastErrorCode() const { return _fs->errorCode; }

    // $XDG_DATA_HOME/quillhaven, else ~/.local/share/quillhaven.
    static std::string DefaultDataFolder();

private:
    bool WriteAtomicAt(const std::string& path, std::string_view content, std::string& error,
                       bool keepSecondGeneration) const;
    bool KeepSecondGeneration(std::string& error) const;
    std::optional<std::string> MoveAsideAt(const std::string& path, std::string& error, std::time_t now) const;

    std::string _path;
    std::shared_ptr<SaveFileSystem> _fs;
};

} // namespace qh
