/*
 * Runs one banner and one interstitial through the ads SDK. The constructor copies the identifiers
 * and switches, Start brings the SDK up and requests an interstitial, and from then on the SDK
 * reports back through the Handle methods. Each request builds a fresh advert object, attaches its
 * handlers and only then loads it, so no event can arrive before someone listens. A closed
 * interstitial requests its successor and then runs the caller's callback, while a banner that
 * loads or is destroyed notifies the height listener.
 */
#include "game/ads/AdMobManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/BannerView.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/SystemInfo.h"
#include "game/ads/AdHandlers.h"
#include "game/ads/AdMobRewardListener.h"
#include "game/ads/PublishingSettings.h"
#include "game/core/OnceAction.h"

#include <cmath>

namespace qh {
AdMobManager::AdMobManager() {
    // The values are copied, so a later PublishingSettings::Set or Reload doesn't reach a manager
    // that already exists.
    const auto& s = PublishingSettings::Get().ads;
    TestMode = s.testMode;
    UseSmallBanner = s.useSmallBanner;
    _androidAppId = s.androidAppId;
    _iosAppId = s.iosAppId;
    _androidBannerId = s.androidBannerId;
    _androidInterstitialId = s.androidInterstitialId;
    _iosBannerId = s.iosBannerId;
    _iosInterstitialId = s.iosInterstitialId;
    _testDeviceId = s.testDeviceId;
}

// The callers treat everything that isn't an iPhone player as Android, so other platforms get the
// Android identifiers too.
bool AdMobManager::IsIos() const {
    return SystemInfo::Platform() == RuntimePlatform::IPhonePlayer;
}

void AdMobManager::Start() {
    _rewardListener.Reset(gameObject()->GetComponent<AdMobRewardListener>());
    AdsSdk::Current().Initialize(IsIos() ? _iosAppId : _androidAppId, gameObject());
    RequestInterstitial();
}

// TestMode is read at each request: switching it affects the next advert created, not the one
// already there.
std::string AdMobManager::BannerUnitId() const {
    if (IsIos())
        return TestMode ? TEST_IOS_BANNER_ID : _iosBannerId;
    return TestMode ? TEST_ANDROID_BANNER_ID : _androidBannerId;
}

std::string AdMobManager::InterstitialUnitId() const {
    if (IsIos())
        return TestMode ? TEST_IOS_INTERSTITIAL_ID : _iosInterstitialId;
    return TestMode ? TEST_ANDROID_INTERSTITIAL_ID : _androidInterstitialId;
}

// Replaces the current interstitial, loaded or not. The handlers are bound through WhileAlive, so
// an advert that outlives this manager finds nobody to call instead of a dangling pointer.
void AdMobManager::RequestInterstitial() {
    if (_interstitial)
        _interstitial->Destroy();
    _interstitial = AdsSdk::Current().CreateInterstitial(InterstitialUnitId());
    _interstitial->OnAdLoaded.Add(WhileAlive(this, &AdMobManager::HandleInterstitialLoaded));
    _interstitial->OnAdFailedToLoad.Add(WhileAlive(this, &AdMobManager::HandleInterstitialFailedToLoad));
    _interstitial->OnAdOpening.Add(WhileAlive(this, &AdMobManager::HandleInterstitialOpened));
    _interstitial->OnAdClosed.Add(WhileAlive(this, &AdMobManager::HandleInterstitialClosed));
    _interstitial->OnAdLeavingApplication.Add(
        WhileAlive(this, &AdMobManager::HandleInterstitialLeftApplication));
    _interstitial->LoadAd(MakeAdRequest(TestMode, _testDeviceId));
}

void AdMobManager::ShowBanner(AdPosition position) {
    if (_bannerView)
        _bannerView->Destroy();
    AdSize size = UseSmallBanner ? AdSize::Banner() : AdSize::SmartBanner();
    _bannerView = AdsSdk::Current().CreateBanner(BannerUnitId(), size, position);
    _bannerView->OnAdLoaded.Add(WhileAlive(this, &AdMobManager::HandleAdLoaded));
    _bannerView->OnAdFailedToLoad.Add(WhileAlive(this, &AdMobManager::HandleAdFailedToLoad));
    _bannerView->OnAdOpening.Add(WhileAlive(this, &AdMobManager::HandleAdOpened));
    _bannerView->OnAdClosed.Add(WhileAlive(this, &AdMobManager::HandleAdClosed));
    _bannerView->OnAdLeavingApplication.Add(WhileAlive(this, &AdMobManager::HandleAdLeftApplication));
    _bannerView->LoadAd(MakeAdRequest(TestMode, _testDeviceId));
}

// The listener runs even when there was no banner to destroy, so it must tolerate being called
// without a change.
void AdMobManager::DestroyBanner() {
    if (_bannerView)
        _bannerView->Destroy();
    if (_bannerHeightListener)
        _bannerHeightListener();
}

void AdMobManager::LoadInterstitial() {
    RequestInterstitial();
}

bool AdMobManager::IsLoadedInterstitial() const {
    return _interstitial && _interstitial->IsLoaded();
}

// Without a loaded advert nothing happens, and the opened and closed callbacks stay set without
// running. A caller that continues its flow from the closed callback has to ask
// IsLoadedInterstitial first.
void AdMobManager::ShowInterstitial() {
    if (IsLoadedInterstitial())
        _interstitial->Show();
}

void AdMobManager::DestroyInterstitial() {
    if (_interstitial)
        _interstitial->Destroy();
}

float AdMobManager::GetBannerHeight() const {
    return _bannerView ? _bannerView->GetHeightInPixels() : 0.f;
}

float AdMobManager::GetBannerWidth() const {
    return _bannerView ? _bannerView->GetWidthInPixels() : 0.f;
}

// Scales by the ratio of canvas height to screen height: 150 pixels on a 1920 pixel screen with a
// reference height of 1280 give 150 * 1280 / 1920 = 100 units. A screen height of zero or less
// yields 0 and avoids the division.
float AdMobManager::PixelsToCanvas(float pixels, float referenceHeight, int screenHeightPixels) {
    if (screenHeightPixels <= 0)
        return 0.f;
    return pixels * referenceHeight / (float)screenHeightPixels;
}

float AdMobManager::GetBannerHeightInCanvas(float referenceHeight) const {
    return PixelsToCanvas(GetBannerHeight(), referenceHeight, SystemInfo::ScreenHeight());
}

// Works in steps of a whole density scale s. With 320 dpi and 1280 pixels, s is 2; 1280 is above
// 400 * 2 = 800 but within 720 * 2 = 1440, so the result is 50 * 2 = 100 pixels. With 400 dpi the
// quotient 2.5 becomes 2. At 80 dpi or less s is 0 and so is the result.
int AdMobManager::CalculateBannerHeight(float dpi, int h) {
    // Halfway densities round to the even neighbour (the default rounding mode).
    int s = (int)std::nearbyint(dpi / 160.f);
    if (h <= 400 * s) {
        Log::Info("Pattern 1");
        Log::Info(std::to_string(400 * s));
        return 32 * s;
    }
    if (h <= 720 * s) {
        Log::Info("Pattern 2");
        Log::Info(std::to_string(720 * s));
        return 50 * s;
    }
    Log::Info("Pattern 3");
    return 90 * s;
}

int AdMobManager::CalculateBannerHeight() const {
    return CalculateBannerHeight(SystemInfo::ScreenDpi(), SystemInfo::ScreenHeight());
}

// Set this before showing the advert; a new callback replaces one that hasn't run yet.
void AdMobManager::SetCallbackInterstitialOpened(std::function<void()> callback) {
    CallbackInterstitialAdOpened = std::move(callback);
}

void AdMobManager::SetCallbackInterstitialClosed(std::function<void()> callback) {
    CallbackInterstitialAdClosed = std::move(callback);
}

void AdMobManager::HandleAdLoaded() {
    Log::Info("HandleAdLoaded event received");
    // The banner has its height only now; the interface was lifted by the height before.
    if (_bannerHeightListener)
        _bannerHeightListener();
}

void AdMobManager::HandleAdFailedToLoad(const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdMobManager::HandleAdOpened() {
    Log::Info("HandleAdOpened event received");
}

void AdMobManager::HandleAdClosed() {
    Log::Info("HandleAdClosed event received");
}

void AdMobManager::HandleAdLeftApplication() {
    Log::Info("HandleAdLeftApplication event received");
}

void AdMobManager::HandleInterstitialLoaded() {
    Log::Info("HandleInterstitialLoaded event received");
}

// Nothing retries here: after a failure the next attempt comes with a LoadInterstitial call.
void AdMobManager::HandleInterstitialFailedToLoad(const std::string& message) {
    Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdMobManager::HandleInterstitialOpened() {
    Log::Info("HandleInterstitialOpened event received");
    RunOnce(CallbackInterstitialAdOpened);
}

void AdMobManager::HandleInterstitialClosed() {
    Log::Info("HandleInterstitialClosed event received");
    // The next advert is on its way before the game moves on.
    RequestInterstitial();
    // By now _interstitial is the new advert, so a callback that asks IsLoadedInterstitial learns
    // about that one, not the advert just closed.
    RunOnce(CallbackInterstitialAdClosed);
}

void AdMobManager::HandleInterstitialLeftApplication() {
    Log::Info("HandleInterstitialLeftApplication event received");
}

} // namespace qh
