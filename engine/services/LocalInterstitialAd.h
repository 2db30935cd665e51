#pragma once
#include "engine/services/InterstitialAd.h"
#include "engine/services/LocalAdBase.h"

namespace qh {

// The local stand-in's interstitial: full screen with a close button once shown; an advert is
// shown once, then a new load is needed.
class LocalInterstitialAd : public InterstitialAd, public LocalAdBase {
public:
    LocalInterstitialAd(std::string unitId, std::shared_ptr<LocalAdsShared> shared, uint64_t seed);

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return _loaded && !destroyed(); }
    void Show() override;
    void Destroy() override;

    float SecondsShown() const override { return _shown; }
    void PressClose() override;
    void PressBody() override;

protected:
    void OnLoadOutcome(LocalAdLoad::Outcome outcome, const std::string& message) override;
    void TickScreen(float dt) override;

private:
    void Close();
    bool _loaded = false;
    float _shown = 0;
};

} // namespace qh
