/*
 * Keeps a non-blocking exclusive flock for as long as _fd stays open; -1 means no lock is held.
 */
#include "game/save/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qh {

DataFolderLock::~DataFolderLock() {
    Release();
}

bool DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    // flock treats two opens of one file as rivals, so a lock this object already holds would
    // block its own retry.
    Release();
    const std::string path = folder + "/" + FILE_NAME;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        int e = errno;
        ::close(fd);
        error = e == EWOULDBLOCK ? "another game is running on the data folder " + folder
                                 : "cannot lock " + path + ": " + std::strerror(e);
        return false;
    }
    _fd = fd;
    return true;
}

void DataFolderLock::Release() {
    if (_fd >= 0) {
        ::flock(_fd, LOCK_UN);
        ::close(_fd);
        _fd = -1;
    }
}

} // namespace qh
