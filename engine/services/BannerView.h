#pragma once
#include "engine/services/AdTypes.h"
#include "engine/services/SdkEvent.h"

#include <string>

namespace qh {

// A banner advert handle of the ads SDK. Events are raised on the main thread.
class BannerView {
public:
    virtual ~BannerView() = default;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad; // the SDK's message
    SdkEvent<> OnAdOpening;
    SdkEvent<> OnAdClosed;
    SdkEvent<> OnAdLeavingApplication;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; it raises no further events.
    virtual void Destroy() = 0;
    // The banner's size in screen pixels, known from the moment the view is created.
    virtual float GetHeightInPixels() const = 0;
    virtual float GetWidthInPixels() const = 0;
};

} // namespace qh
