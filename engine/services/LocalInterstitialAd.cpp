#include "engine/services/LocalInterstitialAd.h"

#include "engine/services/Services.h"

namespace qh {

LocalInterstitialAd::LocalInterstitialAd(std::string unitId, std::shared_ptr<LocalAdsShared> shared,
                                         uint64_t seed)
    : LocalAdBase(AdFormat::Interstitial, std::move(unitId), std::move(shared), seed) {}

void LocalInterstitialAd::LoadAd(const AdRequest& request) {
    if (IsOnFullScreen())
        return;
    _loaded = false;
    BeginLoad(request);
}

void LocalInterstitialAd::Show() {
    if (!IsLoaded() || IsOnFullScreen())
        return;
    if (!TakeFullScreen())
        return; // another advert is on screen
    TraceRequest("show");
    _loaded = false;
    _shown = 0;
    Raise("opening", [this] { OnAdOpening.Invoke(); });
}

void LocalInterstitialAd::Destroy() {
    _loaded = false;
    MarkDestroyed();
}

void LocalInterstitialAd::PressClose() {
    if (IsOnFullScreen())
        Close();
}

void LocalInterstitialAd::PressBody() {
    if (IsOnFullScreen())
        Raise("left_application", [this] { OnAdLeavingApplication.Invoke(); });
}

void LocalInterstitialAd::Close() {
    LeaveFullScreen();
    Raise("closed", [this] { OnAdClosed.Invoke(); });
}

void LocalInterstitialAd::OnLoadOutcome(LocalAdLoad::Outcome outcome, const std::string& message) {
    if (outcome == LocalAdLoad::Outcome::Loaded) {
        _loaded = true;
        Raise("loaded", [this] { OnAdLoaded.Invoke(); });
    } else {
        Raise("failed_to_load", [this, message] { OnAdFailedToLoad.Invoke(message); });
    }
}

void LocalInterstitialAd::TickScreen(float dt) {
    if (!IsOnFullScreen())
        return;
    _shown += dt;
    if (Services::IsHeadless() && _shown + 1e-4f >= Settings().headlessInterstitialCloseAfter)
        Close();
}

} // namespace qh
