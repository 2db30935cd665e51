#pragma once
#include "engine/services/LocalAdBase.h"
#include "engine/services/RewardedAd.h"

namespace qh {

// The local stand-in's rewarded video: counts down, grants the reward and closes. Closing it
// before the end of the countdown earns nothing.
class LocalRewardedAd : public RewardedAd, public LocalAdBase {
public:
    LocalRewardedAd(std::string unitId, std::shared_ptr<LocalAdsShared> shared, uint64_t seed);

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return _loaded; }
    void Show() override;

    float SecondsShown() const override { return _shown; }
    float CountdownLeft() const override;
    bool RewardGranted() const override { return _rewarded; }
    void PressClose() override;

protected:
    void OnLoadOutcome(LocalAdLoad::Outcome outcome, const std::string& message) override;
    void TickScreen(float dt) override;

private:
    void Close();
    bool _loaded = false;
    bool _rewarded = false;
    float _shown = 0;
};

} // namespace qh
