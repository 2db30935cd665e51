#pragma once
#include "engine/services/InterstitialAd.h"
#include "engine/services/LocalFullScreenAd.h"

namespace qh {

// The local stand-in's interstitial: full screen with a close button once shown; an advert is
// shown once, then a new load is needed.
class LocalInterstitialAd : public LocalFullScreenAd<InterstitialAd> {
public:
    LocalInterstitialAd(std::string unitId, std::shared_ptr<LocalAdsShared> shared, uint64_t seed);

    bool IsLoaded() const override { return _loaded && !destroyed(); }
    void Show() override;
    void Destroy() override;
    void PressBody() override;

protected:
    void TickScreen(float dt) override;
};

} // namespace qh
