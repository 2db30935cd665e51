/*
 * Starts _program with the address as its argument, then queues the child for reaping.
 */
#include "engine/services/ProcessLauncher.h"
#include "engine/services/UrlOpener.h"

namespace qh {

bool UrlOpener::HandOver(const std::string& url) {
    auto pid = ProcessLauncher::Spawn({_program, url});
    if (!pid)
        return false;
    ProcessLauncher::ReapLater(*pid);
    return true;
}

} // namespace qh
