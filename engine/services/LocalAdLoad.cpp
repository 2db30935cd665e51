/*
 * Counts a load down in tick time and settles it when the time runs out, checking the network
 * first and the fill rate second.
 */
#include "engine/services/LocalAdLoad.h"

#include "engine/services/SystemInfo.h"

namespace qh {

void LocalAdLoad::Start(const LocalAdFormatSettings& settings, bool needsNetwork) {
    _active = true;
    _left = settings.latency;
    _fillRate = settings.fillRate;
    _needsNetwork = needsNetwork;
    _message.clear();
}

LocalAdLoad::Outcome LocalAdLoad::Tick(float dt, std::mt19937_64& rng) {
    if (!_active)
        return Outcome::Pending;
    _left -= dt;
    if (_left > 0)
        return Outcome::Pending;
    // Cleared before the outcome is chosen, so later ticks return Pending until the next Start.
    _active = false;
    if (_needsNetwork && SystemInfo::InternetReachability() == NetworkReachability::NotReachable) {
        _message = "Network Error";
        return Outcome::Failed;
    }
    // A full fill rate draws nothing, so a run's random sequence does not depend on adverts.
    bool filled =
        _fillRate >= 1.f || (_fillRate > 0.f && std::uniform_real_distribution<float>(0, 1)(rng) < _fillRate);
    // A rate of 0 fails without a draw; at 0.25, a draw of 0.2 fills and 0.25 does not.
    if (!filled) {
        _message = "No fill";
        return Outcome::Failed;
    }
    return Outcome::Loaded;
}

} // namespace qh
