#pragma once
#include "engine/services/LocalFullScreenAd.h"
#include "engine/services/RewardedAd.h"

namespace qh {

// The local stand-in's rewarded video: counts down, grants the reward and closes. Closing it
// before the end of the countdown earns nothing.
class LocalRewardedAd : public LocalFullScreenAd<RewardedAd> {
public:
    LocalRewardedAd(std::string unitId, std::shared_ptr<LocalAdsShared> shared, uint64_t seed);

    bool IsLoaded() const override { return _loaded; }
    void Show() override;

    float CountdownLeft() const override;
    bool RewardGranted() const override { return _rewarded; }

protected:
    void TickScreen(float dt) override;

private:
    bool _rewarded = false;
};

} // namespace qh
