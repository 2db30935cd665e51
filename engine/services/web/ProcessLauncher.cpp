#include "engine/services/ProcessLauncher.h"

#include "engine/core/Log.h"

namespace qh {

// A page cannot start programs: every request is refused the way a missing program is.
std::optional<pid_t> ProcessLauncher::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty())
        return std::nullopt;
    Log::Warning("cannot start " + argv[0] + ": the browser starts no programs");
    return std::nullopt;
}

std::optional<int> ProcessLauncher::Wait(pid_t) {
    return std::nullopt;
}

void ProcessLauncher::ReapLater(pid_t pid) {
    _unreaped.push_back(pid);
}

void ProcessLauncher::ReapFinished() {
    _unreaped.clear();
}

size_t ProcessLauncher::Unreaped() {
    return _unreaped.size();
}

} // namespace qh
