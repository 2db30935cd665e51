#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace qh {

// Starts helper programs directly (posix_spawn, searched on PATH), never through a shell, so an
// argument reaches the program exactly as given, whatever characters it holds.
class ProcessLauncher {
public:
    // argv[0] is the program. Returns the child's id, or nothing when it could not be started.
    static std::optional<pid_t> Spawn(const std::vector<std::string>& argv);
    // Blocks until the child ends; its exit status, or nothing when it did not exit normally.
    static std::optional<int> Wait(pid_t pid);
    // Children nobody waits for are reaped here, so none are left as zombies.
    static void ReapLater(pid_t pid);
    static void ReapFinished();
    static size_t Unreaped();

private:
    static inline std::vector<pid_t> _unreaped;
};

} // namespace qh
