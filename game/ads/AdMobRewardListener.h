#pragma once
#include "engine/core/Component.h"
#include "engine/services/AdTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace qh {

class RewardedAd;

// Keeps one rewarded video advert loaded, retrying failed loads on a growing back-off, shows it
// on request and reports opening, reward, closing and failure to one-shot callbacks.
class AdMobRewardListener : public Component {
public:
    static constexpr const char* TEST_ANDROID_REWARD_ID = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* TEST_IOS_REWARD_ID = "ca-app-pub-3940256099942544/1712485313";

    bool TestMode = true;

    AdMobRewardListener();

    void Start() override;
    // Counts the back-off down and loads again when it runs out.
    void Update() override;

    bool IsLoadedRewardAd() const { return _isLoaded; }
    // False, doing nothing else, while no advert is loaded.
    bool ShowRewardAd();

    void SetCallbackRewardAdOpening(std::function<void()> callback);
    void SetCallbackUserEarnedReward(std::function<void()> callback);
    void SetCallbackRewardedAdClosed(std::function<void()> callback);
    void SetCallbackRewardedAdFailedToShow(std::function<void()> callback);

    // Handlers registered with the SDK.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const Reward& reward);
    void HandleRewardedAdClosed();

    // State, for the hint screen's tests and the developer panel.
    bool IsLoading() const { return _isLoading; }
    bool IsShowingRewardAd() const { return _isShowingRewardAd; }
    float DelayedCallTimer() const { return _delayedCallTimer; }
    int DelayedCallTimeTableIndex() const { return _delayedCallTimeTableIndex; }
    static const std::array<float, 8>& DelayedCallTimeTable() { return _delayedCallTimeTable; }
    const std::shared_ptr<RewardedAd>& rewardedAd() const { return _rewardedAd; }

private:
    std::string RewardUnitId() const;
    void LoadRewardAd();
    void ResetDelayedCall();

    std::string _androidRewardId, _iosRewardId;
    std::string _testDeviceId;
    std::shared_ptr<RewardedAd> _rewardedAd;
    std::function<void()> CallbackRewardAdOpening;
    std::function<void()> CallbackUserEarnedReward;
    std::function<void()> CallbackRewardedAdClosed;
    std::function<void()> CallbackRewardedAdFailedToShow;
    bool _isLoading = false;
    bool _isLoaded = false;
    bool _isShowingRewardAd = false;
    float _delayedCallTimer = 0;
    int _delayedCallTimeTableIndex = 0;
    static constexpr std::array<float, 8> _delayedCallTimeTable = {0, 1, 2, 3, 5, 10, 30, 60};
};

} // namespace qh
