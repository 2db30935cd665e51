/*
 * Makes a rename last on the desktop by syncing the folder itself, since a file's name is stored
 * there and not in the file.
 */
#include "game/save/SaveFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

namespace qh {

bool SaveFileSystem::SyncDirectory(const std::string& dir, std::string& error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Failed(error, "open " + dir);
    bool ok = ::fsync(fd) == 0;
    // Recorded before the close, which could change errno.
    if (!ok)
        Failed(error, "fsync " + dir);
    ::close(fd);
    return ok;
}

} // namespace qh
