/*
 * Simulates a rewarded video. Show spends the loaded advert and claims the screen, then TickScreen
 * adds up the visible time, grants the reward once and closes the advert.
 */
#include "engine/services/LocalRewardedAd.h"

#include "engine/services/Services.h"

#include <algorithm>

namespace qh {

LocalRewardedAd::LocalRewardedAd(std::string unitId, std::shared_ptr<LocalAdsShared> shared, uint64_t seed)
    : LocalFullScreenAd(AdFormat::Rewarded, std::move(unitId), std::move(shared), seed) {}

void LocalRewardedAd::Show() {
    if (!_loaded || IsOnFullScreen())
        return;
    TraceRequest("show");
    // Spent before the outcome is known, so a show that fails also needs a new load.
    _loaded = false;
    if (FormatSettings().failToShow || !TakeFullScreen()) {
        Raise("failed_to_show", [this] { OnAdFailedToShow.Invoke("The ad could not be shown"); });
        return;
    }
    _shown = 0;
    _rewarded = false;
    Raise("opening", [this] { OnAdOpening.Invoke(); });
}

float LocalRewardedAd::CountdownLeft() const {
    return IsOnFullScreen() ? std::max(0.f, Settings().rewardedCountdown - _shown) : 0.f;
}

void LocalRewardedAd::TickScreen(float dt) {
    if (!IsOnFullScreen())
        return;
    _shown += dt;
    const auto& s = Settings();
    if (!_rewarded && _shown + 1e-4f >= s.rewardedCountdown) {
        _rewarded = true;
        Raise("earned_reward", [this] { OnUserEarnedReward.Invoke(Reward{"hint", 1}); });
    }
    // A headless run can close before the reward: with a countdown of 5 and a close time of 2, the
    // advert ends at 2 unrewarded.
    float closeAfter = Services::IsHeadless() ? s.headlessRewardedCloseAfter : s.rewardedCountdown;
    if (_shown >= closeAfter)
        Close();
}

} // namespace qh
