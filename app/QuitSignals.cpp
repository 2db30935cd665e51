/*
 * Keeps the last SIGTERM or SIGINT in one flag that the frame loop polls.
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace qh {
namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void OnQuitSignal(int signal) {
    g_received = signal;
}

} // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // System calls that the signal interrupts, such as reads, are restarted instead of failing
    // with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int QuitSignals::Received() {
    return g_received;
}

void QuitSignals::Reset() {
    g_received = 0;
}

} // namespace qh
