/*
 * Starts child programs and collects their exit status, so that finished children do not stay
 * behind as zombies. A pid from Spawn goes either to Wait, which blocks until the child ends, or
 * to ReapLater, which queues it in _unreaped. ReapFinished later polls that queue without
 * blocking.
 */
#include "engine/services/ProcessLauncher.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace qh {

std::optional<pid_t> ProcessLauncher::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty())
        return std::nullopt;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (err != 0) {
        Log::Warning("cannot start " + argv[0] + ": " + std::strerror(err));
        return std::nullopt;
    }
    return pid;
}

std::optional<int> ProcessLauncher::Wait(pid_t pid) {
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    std::erase(_unreaped, pid);
    if (r != pid || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

void ProcessLauncher::ReapLater(pid_t pid) {
    _unreaped.push_back(pid);
}

void ProcessLauncher::ReapFinished() {
    // ECHILD means there is no such child left to collect, so the pid is dropped; a result of 0
    // means it still runs and stays queued.
    std::erase_if(_unreaped, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

size_t ProcessLauncher::Unreaped() {
    return _unreaped.size();
}

} // namespace qh
