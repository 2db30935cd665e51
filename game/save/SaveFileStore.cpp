/*
 * Builds reads, atomic replacement and setting aside of one save file and its backup from the raw
 * operations of a SaveFileSystem. The public calls only choose the path; WriteAtomicAt and
 * MoveAsideAt then do the work for either file. A write goes to a temporary file first, and the
 * rename over the target happens only when each earlier step has succeeded. The store holds no
 * file content, just the path and the shared file system, whose errorCode LastErrorCode passes on.
 */
#include "game/save/SaveFileStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace qh {

// Without a file system the store makes a real one of its own. One that is passed in may be
// shared, and its errorCode is then shared too.
SaveFileStore::SaveFileStore(std::string path, std::shared_ptr<SaveFileSystem> fs)
    : _path(std::move(path)), _fs(fs ? std::move(fs) : std::make_shared<SaveFileSystem>()) {}

// Works on the text of the path alone: "saves/a" gives "saves", "a" gives "." and "/a" gives "/".
std::string SaveFileStore::Folder() const {
    auto slash = _path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return _path.substr(0, slash);
}

SaveFileStore::ReadStatus SaveFileStore::Read(std::string& content, std::string& error) const {
    return _fs->ReadAll(_path, content, error);
}

SaveFileStore::ReadStatus SaveFileStore::ReadBackup(std::string& content, std::string& error) const {
    return _fs->ReadAll(BackupPath(), content, error);
}

bool SaveFileStore::WriteAtomic(std::string_view content, std::string& error, bool keepSecondGeneration) const {
    return WriteAtomicAt(_path, content, error, keepSecondGeneration);
}

// A missing save counts as success, since a first save has nothing to keep. The copy is written
// with the flag off, which ends the recursion between this method and WriteAtomicAt after one
// level.
bool SaveFileStore::KeepSecondGeneration(std::string& error) const {
    std::string current;
    switch (Read(current, error)) {
    case ReadStatus::Missing:
        return true;
    case ReadStatus::Failed:
        return false;
    case ReadStatus::Ok:
        break;
    }
    return WriteAtomicAt(BackupPath(), current, error, false);
}

bool SaveFileStore::WriteAtomicAt(const std::string& path, std::string_view content, std::string& error,
                                  bool keepSecondGeneration) const {
    // Clears the code left by an earlier operation, so that a code seen after a failed write
    // belongs to this write.
    _fs->errorCode = 0;
    // The folder of the save also serves the backup, because BackupPath only adds a suffix to the
    // file name.
    const std::string folder = Folder();
    if (!_fs->MakeDirectories(folder, error))
        return false;
    std::string temp;
    int fd = -1;
    // A name taken by a stale temp file or a planted link is simply passed over.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = NewTempPath(path);
        fd = _fs->OpenForWrite(temp, error);
    }
    // Every kind of open failure uses up an attempt, so a read-only folder ends here too, with the
    // reason of the last try in `error`. No temporary file exists yet, so there is nothing to
    // remove.
    if (fd < 0)
        return false;
    // Takes the messages of clean-up steps, so they don't overwrite the reason already in `error`.
    std::string ignored;
    bool ok = _fs->WriteAll(fd, content, error) && _fs->Sync(fd, error);
    // Close even after a failure; a failing close (deferred write error) fails the save too.
    bool closed = _fs->Close(fd, ok ? error : ignored);
    // The order matters: the backup is copied from the save path, which holds the old content only
    // until the rename. Any false before the rename leaves the target untouched.
    ok = ok && closed && (!keepSecondGeneration || KeepSecondGeneration(error)) && _fs->Rename(temp, path, error);
    if (!ok) {
        _fs->Remove(temp, ignored);
        return false;
    }
    // The new file is in place; a failed directory sync only weakens durability after a power cut.
    _fs->SyncDirectory(folder, ignored);
    return true;
}

// The name stays in the target's folder, as a rename can't cross file systems. The generator is
// seeded once per run, and 16 hex digits with the terminator take 17 of the 20 bytes.
std::string SaveFileStore::NewTempPath(const std::string& target) {
    static std::mt19937_64 random{std::random_device{}() ^ (uint64_t)::getpid()};
    char suffix[20];
    std::snprintf(suffix, sizeof suffix, "%016llx", (unsigned long long)random());
    return target + ".tmp-" + suffix;
}

std::optional<std::string> SaveFileStore::MoveAside(std::string& error, std::time_t now) const {
    return MoveAsideAt(_path, error, now);
}

std::optional<std::string> SaveFileStore::MoveBackupAside(std::string& error, std::time_t now) const {
    return MoveAsideAt(BackupPath(), error, now);
}

std::optional<std::string> SaveFileStore::MoveAsideAt(const std::string& path, std::string& error,
                                                      std::time_t now) const {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path + ".unreadable-" + stamp;
    std::string target = base;
    // The check is needed because Rename would replace an existing target. If both the plain name
    // and "-2" are taken, the loop stops with "-3".
    for (int n = 2; _fs->Exists(target); ++n)
        target = base + "-" + std::to_string(n);
    if (!_fs->Rename(path, target, error))
        return std::nullopt;
    std::string ignored;
    // The move has already happened, so a failed directory sync doesn't change the result.
    _fs->SyncDirectory(Folder(), ignored);
    return target;
}

// An empty HOME counts as unset and the user's passwd entry is asked instead. If that gives
// nothing either, the folder is relative to the working directory.
std::string SaveFileStore::DefaultDataFolder() {
    // Relative values of XDG_DATA_HOME are invalid and ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/quillhaven";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
            home = pw->pw_dir;
    }
    if (!home || !home[0])
        return "quillhaven";
    return std::string(home) + "/.local/share/quillhaven";
}

} // namespace qh
