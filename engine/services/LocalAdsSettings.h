#pragma once
#include <cstdint>

namespace qh {

// How the local ads stand-in behaves for one advert format.
struct LocalAdFormatSettings {
    float latency = 0.5f;    // game seconds from a load request to its outcome
    float fillRate = 1.f;    // share of loads that bring an advert
    bool failToShow = false; // a shown advert reports a failure to show instead (rewarded only)
};

struct LocalAdsSettings {
    LocalAdFormatSettings banner, interstitial, rewarded;
    float rewardedCountdown = 5.f;
    // Nobody presses a close button in a headless run: the adverts close by themselves.
    float headlessInterstitialCloseAfter = 1.f;
    float headlessRewardedCloseAfter = 5.f;
    // Loads fail while the system reports no network.
    bool needsNetwork = true;
    uint64_t seed = 1;
};

} // namespace qh
