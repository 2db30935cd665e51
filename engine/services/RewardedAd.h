#pragma once
#include "engine/services/AdTypes.h"
#include "engine/services/SdkEvent.h"

#include <string>

namespace qh {

// A rewarded video advert handle of the ads SDK. Events are raised on the main thread.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    SdkEvent<const std::string&> OnAdFailedToShow;
    SdkEvent<const Reward&> OnUserEarnedReward;
    SdkEvent<> OnAdClosed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Does nothing unless loaded.
    virtual void Show() = 0;
};

} // namespace qh
