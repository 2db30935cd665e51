#pragma once
#include "engine/services/AdTypes.h"
#include "engine/services/SdkEvent.h"

#include <string>

namespace qh {

// A full-screen advert handle of the ads SDK. Events are raised on the main thread.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    SdkEvent<> OnAdClosed;
    SdkEvent<> OnAdLeavingApplication;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Does nothing unless loaded.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

} // namespace qh
