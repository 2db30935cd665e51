#include "engine/audio/AlsaMessages.h"

namespace qh {

// The browser's audio goes through the page's audio context: there is no ALSA to quiet.
void AlsaMessages::RouteToLog() {}

} // namespace qh
