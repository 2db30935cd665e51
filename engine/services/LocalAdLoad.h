#pragma once
#include "engine/services/LocalAdsSettings.h"

#include <random>
#include <string>

namespace qh {

// One simulated load: after the latency it brings an advert or a failure, by the fill rate and
// the network at that moment.
class LocalAdLoad {
public:
    enum class Outcome { Pending, Loaded, Failed };

    void Start(const LocalAdFormatSettings& settings, bool needsNetwork);
    void Cancel() { _active = false; }
    bool Active() const { return _active; }
    // Outcome::Pending while still loading (or not loading at all).
    Outcome Tick(float dt, std::mt19937_64& rng);
    const std::string& FailureMessage() const { return _message; }

private:
    bool _active = false;
    float _left = 0;
    float _fillRate = 1;
    bool _needsNetwork = true;
    std::string _message;
};

} // namespace qh
