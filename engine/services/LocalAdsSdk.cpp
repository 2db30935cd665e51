/*
 * Creates the local adverts, ticks them and answers what is on screen, and also holds the running
 * ads SDK, built on first use. Callers own the adverts: the SDK lists them by weak pointer, so one
 * whose last handle is dropped simply falls out. The settings and the full-screen slot sit in one
 * shared object that each advert also holds, so they outlive the SDK if an advert does. Initialize
 * adds the scene objects for drawing and blocking touches, but loads and events run without them.
 */
#include "engine/services/LocalAdsSdk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/services/AdsOverlay.h"
#include "engine/services/LocalBannerView.h"
#include "engine/services/LocalInterstitialAd.h"
#include "engine/services/LocalRewardedAd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qh {

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    return "banner";
}

namespace {
std::unique_ptr<AdsSdk>& CurrentSdk() {
    static std::unique_ptr<AdsSdk> sdk;
    return sdk;
}
} // namespace

AdsSdk& AdsSdk::Current() {
    auto& sdk = CurrentSdk();
    if (!sdk)
        sdk = std::make_unique<LocalAdsSdk>();
    return *sdk;
}

void AdsSdk::SetCurrent(std::unique_ptr<AdsSdk> sdk) {
    // The previous SDK is destroyed here, so references taken from Current() before this call
    // dangle. Passing null makes the next Current() build a fresh local one.
    CurrentSdk() = std::move(sdk);
}

// One generator hands each new advert its own seed, so the same settings seed and order of
// creation repeat the same fill draws.
LocalAdsSdk::LocalAdsSdk(LocalAdsSettings settings)
    : _shared(std::make_shared<LocalAdsShared>()), _seeds(settings.seed) {
    _shared->settings = settings;
}

LocalAdsSdk::~LocalAdsSdk() {
    if (GameObject* go = _overlay.Get())
        Destroy(go);
}

void LocalAdsSdk::Initialize(const std::string& appId, GameObject* viewHost) {
    _initialized = true;
    _appId = appId;
    Trace::Event("ad", {{"format", "sdk"}, {"name", "initialize"}});
    // A repeated call still updates the app id but adds no second overlay while the first one
    // exists.
    if (!viewHost || _overlay || !viewHost->scene())
        return;
    GameObject* go = viewHost->scene()->CreateObject("AdsOverlay", viewHost);
    go->AddComponent<Canvas>()->sortOrder = kCanvasOrder;
    go->AddComponent<RectTransform>()->Stretch();
    // Catches every touch while a full-screen advert is up, as the SDK's own window would.
    GameObject* blocker = viewHost->scene()->CreateObject("AdsBlocker", go);
    blocker->AddComponent<RectTransform>()->Stretch();
    auto* image = blocker->AddComponent<Image>();
    image->color = Color::Clear();
    image->raycastTarget = true;
    // Starts inactive so that it takes no touches before a full-screen advert is up.
    blocker->SetActive(false);
    go->AddComponent<AdsOverlay>();
    _overlay.Reset(go);
}

std::shared_ptr<BannerView> LocalAdsSdk::CreateBanner(const std::string& unitId, AdSize size,
                                                      AdPosition position) {
    return Track(std::make_shared<LocalBannerView>(unitId, size, position, _shared, NextSeed()));
}

std::shared_ptr<InterstitialAd> LocalAdsSdk::CreateInterstitial(const std::string& unitId) {
    return Track(std::make_shared<LocalInterstitialAd>(unitId, _shared, NextSeed()));
}

std::shared_ptr<RewardedAd> LocalAdsSdk::CreateRewarded(const std::string& unitId) {
    return Track(std::make_shared<LocalRewardedAd>(unitId, _shared, NextSeed()));
}

void LocalAdsSdk::Tick(float dt) {
    // Expired entries go before the loop, so the indexes used below do not shift while handlers
    // run.
    std::erase_if(_ads, [](const std::weak_ptr<LocalAdBase>& w) { return w.expired(); });
    // Handlers may create adverts while this runs (appended to _ads); those start ticking next frame.
    for (size_t i = 0, n = _ads.size(); i < n; ++i)
        if (auto ad = _ads[i].lock())
            ad->Tick(dt);
}

std::vector<std::shared_ptr<LocalBannerView>> LocalAdsSdk::BannersOnScreen() const {
    std::vector<std::shared_ptr<LocalBannerView>> out;
    // An expired entry locks to null and the cast passes null on, so it is skipped like an advert
    // of another format.
    for (auto& w : _ads)
        if (auto b = std::dynamic_pointer_cast<LocalBannerView>(w.lock()); b && b->IsOnScreen())
            out.push_back(b);
    return out;
}

std::shared_ptr<LocalAdBase> LocalAdsSdk::FullScreenAd() const {
    auto ad = _shared->showing.lock();
    return ad && !ad->destroyed() ? ad : nullptr;
}

size_t LocalAdsSdk::LiveAdverts() const {
    size_t n = 0;
    // A destroyed advert stays listed while its handle is held, so the flag is checked as well as
    // the pointer.
    for (auto& w : _ads)
        if (auto ad = w.lock(); ad && !ad->destroyed())
            ++n;
    return n;
}

} // namespace qh
