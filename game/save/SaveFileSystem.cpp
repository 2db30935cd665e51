/*
 * Carries out the save file's operations with POSIX calls and turns their failures into a return
 * value, a text and an errno. Failed does that conversion for the system calls, while
 * MakeDirectories fills in the same two places from its error_code. Writing is split into
 * OpenForWrite, WriteAll, Sync and Close, which pass a plain descriptor along; the caller owns it
 * and has to close it even when a step between fails.
 */
#include "game/save/SaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace qh {

// Call it directly after the failing call, before anything else can change errno. The constant
// false lets callers return its result as their own.
bool SaveFileSystem::Failed(std::string& error, const std::string& what) {
    errorCode = errno;
    error = what + ": " + std::strerror(errorCode);
    return false;
}

SaveFileSystem::ReadStatus SaveFileSystem::ReadAll(const std::string& path, std::string& out,
                                                   std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary outcome: `out`, `error` and errorCode all stay as they
        // were.
        if (errno == ENOENT)
            return ReadStatus::Missing;
        Failed(error, "open " + path);
        return ReadStatus::Failed;
    }
    // Cleared only once the file is open. A read error further on leaves the part read so far in
    // `out`, so use it only on Ok.
    out.clear();
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Recorded before the close, which could overwrite errno.
            Failed(error, "read " + path);
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (n == 0)
            break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

// lstat looks at the link itself, so a link whose target is gone still counts as a taken name.
bool SaveFileSystem::Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool SaveFileSystem::MakeDirectories(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Only `ec` tells of failure; create_directories also returns false when the folder is already
    // there.
    if (ec) {
        errorCode = ec.value();
        error = "create " + dir + ": " + ec.message();
        return false;
    }
    return true;
}

int SaveFileSystem::OpenForWrite(const std::string& path, std::string& error) {
    // Never an existing file or link: whatever is at that name is left alone.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        Failed(error, "create " + path);
    return fd;
}

// write may take less than it was given: if 4 of 10 bytes go out, the next round offers the
// remaining 6. An interrupted call is repeated, and empty data succeeds without a write.
bool SaveFileSystem::WriteAll(int fd, std::string_view data, std::string& error) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Failed(error, "write");
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SaveFileSystem::Sync(int fd, std::string& error) {
    if (::fsync(fd) != 0)
        return Failed(error, "fsync");
    return true;
}

bool SaveFileSystem::Close(int fd, std::string& error) {
    if (::close(fd) != 0)
        return Failed(error, "close");
    return true;
}

bool SaveFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return Failed(error, "rename " + from + " to " + to);
    return true;
}

bool SaveFileSystem::Remove(const std::string& path, std::string& error) {
    if (::unlink(path.c_str()) != 0)
        return Failed(error, "remove " + path);
    return true;
}

} // namespace qh
