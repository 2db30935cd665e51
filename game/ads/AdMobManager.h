#pragma once
#include "engine/core/Handle.h"
#include "engine/services/AdTypes.h"
#include "game/core/SingletonBehaviour.h"

#include <functional>
#include <memory>
#include <string>

namespace qh {

class AdMobRewardListener;
class BannerView;
class InterstitialAd;

// Owns the banner and the interstitial advert and leads to the rewarded-advert component on the
// same object. Callbacks are one-shot: each runs once, then stays empty until set again.
class AdMobManager : public SingletonBehaviour<AdMobManager> {
public:
    // The ads network's published test units.
    static constexpr const char* TEST_ANDROID_BANNER_ID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* TEST_ANDROID_INTERSTITIAL_ID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TEST_IOS_BANNER_ID = "ca-app-pub-3940256099942544/2934735716";
    static constexpr const char* TEST_IOS_INTERSTITIAL_ID = "ca-app-pub-3940256099942544/4411468910";

    // Settings (from the publishing settings when created).
    bool TestMode = true;
    bool UseSmallBanner = false;

    AdMobManager();

    // Looks up the reward listener, starts the SDK and requests the first interstitial.
    void Start() override;

    AdMobRewardListener* RewardListener() const { return _rewardListener.Get(); }

    void ShowBanner(AdPosition position);
    void DestroyBanner();
    void LoadInterstitial();
    bool IsLoadedInterstitial() const;
    void ShowInterstitial();
    void DestroyInterstitial();

    // The banner's size in screen pixels as the SDK reports it; 0 before any ShowBanner.
    float GetBannerHeight() const;
    float GetBannerWidth() const;
    // The banner's height in units of a canvas of the given reference height (what the HUD,
    // controller and dialogue layouts lift their panels by); 0 without a banner.
    float GetBannerHeightInCanvas(float referenceHeight) const;
    static float PixelsToCanvas(float pixels, float referenceHeight, int screenHeightPixels);

    // An estimate of the full-width banner's height from the screen's density and height.
    int CalculateBannerHeight() const;
    static int CalculateBannerHeight(float dpi, int screenHeightPixels);

    // Called whenever the banner's height changes (it loaded, or it went): whatever sits above the
    // banner moves with it. One listener; a new one replaces the old.
    void SetBannerHeightListener(std::function<void()> listener) { _bannerHeightListener = std::move(listener); }
    void SetCallbackInterstitialOpened(std::function<void()> callback);
    void SetCallbackInterstitialClosed(std::function<void()> callback);

    // Handlers registered with the SDK.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    const std::shared_ptr<BannerView>& bannerView() const { return _bannerView; }
    const std::shared_ptr<InterstitialAd>& interstitial() const { return _interstitial; }

private:
    bool IsIos() const;
    std::string BannerUnitId() const;
    std::string InterstitialUnitId() const;
    void RequestInterstitial();

    Handle<AdMobRewardListener> _rewardListener;
    std::shared_ptr<BannerView> _bannerView;
    std::shared_ptr<InterstitialAd> _interstitial;
    std::string _androidAppId, _iosAppId;
    std::string _androidBannerId, _androidInterstitialId, _iosBannerId, _iosInterstitialId;
    std::string _testDeviceId;
    std::function<void()> _bannerHeightListener;
    std::function<void()> CallbackInterstitialAdOpened = [] {};
    std::function<void()> CallbackInterstitialAdClosed = [] {};
};

} // namespace qh
