#pragma once

namespace qh {

// SIGTERM and SIGINT (Ctrl-C) ask the running game to stop: the handler only notes the signal,
// and the frame loop ends after the frame in progress, so a save being written is finished first.
class QuitSignals {
public:
    static void Install();
    // The signal that asked to stop, or 0.
    static int Received();
    // For tests: forget a received signal.
    static void Reset();
};

} // namespace qh
