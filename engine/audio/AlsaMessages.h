#pragma once

namespace qh {

// The ALSA library prints its probing (no card, no default device) straight to stderr while SDL
// looks for a sound device. This sends those lines to the log at debug level instead: they land
// in the log file, not on a player's console. Does nothing where there is no ALSA library.
class AlsaMessages {
public:
    // Safe to call more than once; the library stays loaded for the rest of the run.
    static void RouteToLog();
};

} // namespace qh
