/*
 * Keeps a rewarded advert ready by loading one at Start and again from Update after a failed load
 * or a finished showing. Three flags steer this: loading lasts from LoadRewardAd to the SDK's
 * answer, loaded from success until the advert closes or fails to show, and showing from
 * ShowRewardAd until those same two events. While one of them is set the retry timer stands still.
 */
#include "game/ads/AdMobRewardListener.h"

#include "engine/core/Time.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/RewardedAd.h"
#include "engine/services/SystemInfo.h"
#include "game/ads/AdHandlers.h"
#include "game/ads/PublishingSettings.h"
#include "game/core/OnceAction.h"

#include <algorithm>

namespace qh {
AdMobRewardListener::AdMobRewardListener() {
    const auto& s = PublishingSettings::Get().ads;
    TestMode = s.testMode;
    _androidRewardId = s.androidRewardId;
    _iosRewardId = s.iosRewardId;
    _testDeviceId = s.testDeviceId;
}

void AdMobRewardListener::Start() {
    LoadRewardAd();
    ResetDelayedCall();
}

void AdMobRewardListener::Update() {
    // The back-off only runs while there is nothing loaded, loading or on screen.
    if (_isLoading || _isLoaded || _isShowingRewardAd)
        return;
    // The timer starts at 0, so the first failure is retried on the next frame with time elapsed.
    // Each retry refills the timer from the next entry before loading: after further failures the
    // waits are 1, 2, 3, 5, 10, 30 and 60 seconds, and the index then stays at 7, repeating 60. As
    // the timer stands still during a load, each wait counts from the failure.
    _delayedCallTimer -= Time::deltaTime();
    if (_delayedCallTimer < 0) {
        _delayedCallTimeTableIndex =
            std::min(_delayedCallTimeTableIndex + 1, (int)_delayedCallTimeTable.size() - 1);
        _delayedCallTimer = _delayedCallTimeTable[_delayedCallTimeTableIndex];
        LoadRewardAd();
    }
}

void AdMobRewardListener::ResetDelayedCall() {
    _delayedCallTimeTableIndex = 0;
    _delayedCallTimer = _delayedCallTimeTable[0];
}

std::string AdMobRewardListener::RewardUnitId() const {
    if (SystemInfo::Platform() == RuntimePlatform::IPhonePlayer)
        return TestMode ? TEST_IOS_REWARD_ID : _iosRewardId;
    return TestMode ? TEST_ANDROID_REWARD_ID : _androidRewardId;
}

void AdMobRewardListener::LoadRewardAd() {
    // Set before LoadAd, so an answer arriving during that call can clear it again and Update
    // can't start a second load meanwhile.
    _isLoading = true;
    // The previous advert is simply let go.
    _rewardedAd = AdsSdk::Current().CreateRewarded(RewardUnitId());
    _rewardedAd->OnAdLoaded.Add(WhileAlive(this, &AdMobRewardListener::HandleRewardedAdLoaded));
    _rewardedAd->OnAdFailedToLoad.Add(WhileAlive(this, &AdMobRewardListener::HandleRewardedAdFailedToLoad));
    _rewardedAd->OnAdOpening.Add(WhileAlive(this, &AdMobRewardListener::HandleRewardedAdOpening));
    _rewardedAd->OnAdFailedToShow.Add(WhileAlive(this, &AdMobRewardListener::HandleRewardedAdFailedToShow));
    _rewardedAd->OnUserEarnedReward.Add(WhileAlive(this, &AdMobRewardListener::HandleUserEarnedReward));
    _rewardedAd->OnAdClosed.Add(WhileAlive(this, &AdMobRewardListener::HandleRewardedAdClosed));
    _rewardedAd->LoadAd(MakeAdRequest(TestMode, _testDeviceId));
}

// True means only that showing was requested; it can still end in HandleRewardedAdFailedToShow.
bool AdMobRewardListener::ShowRewardAd() {
    if (!_rewardedAd || !_rewardedAd->IsLoaded())
        return false;
    _isShowingRewardAd = true;
    _rewardedAd->Show();
    return true;
}

void AdMobRewardListener::SetCallbackRewardAdOpening(std::function<void()> callback) {
    CallbackRewardAdOpening = std::move(callback);
}
void AdMobRewardListener::SetCallbackUserEarnedReward(std::function<void()> callback) {
    CallbackUserEarnedReward = std::move(callback);
}
void AdMobRewardListener::SetCallbackRewardedAdClosed(std::function<void()> callback) {
    CallbackRewardedAdClosed = std::move(callback);
}
void AdMobRewardListener::SetCallbackRewardedAdFailedToShow(std::function<void()> callback) {
    CallbackRewardedAdFailedToShow = std::move(callback);
}

void AdMobRewardListener::HandleRewardedAdLoaded() {
    _isLoading = false;
    _isLoaded = true;
}

void AdMobRewardListener::HandleRewardedAdFailedToLoad(const std::string&) {
    _isLoading = false;
    _isLoaded = false;
}

void AdMobRewardListener::HandleRewardedAdOpening() {
    RunOnce(CallbackRewardAdOpening);
}

// The reward's contents are ignored; what the player receives is up to the callback.
void AdMobRewardListener::HandleUserEarnedReward(const Reward&) {
    RunOnce(CallbackUserEarnedReward);
}

// The callback runs first and still sees the loaded and showing flags set. Clearing them and
// resetting the timer afterwards lets Update fetch the next advert without a wait.
void AdMobRewardListener::HandleRewardedAdClosed() {
    RunOnce(CallbackRewardedAdClosed);
    _isLoaded = false;
    _isShowingRewardAd = false;
    ResetDelayedCall();
}

void AdMobRewardListener::HandleRewardedAdFailedToShow(const std::string&) {
    RunOnce(CallbackRewardedAdFailedToShow);
    _isLoaded = false;
    _isShowingRewardAd = false;
    ResetDelayedCall();
}

} // namespace qh
