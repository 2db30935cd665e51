/*
 * Runs a simulated interstitial from showing to closing. Show spends the loaded advert and claims
 * the screen, and TickScreen then adds up the time it has been visible. In headless runs, where
 * nobody can press a close button, TickScreen also closes it after the configured time.
 */
#include "engine/services/LocalInterstitialAd.h"

#include "engine/services/Services.h"

namespace qh {

LocalInterstitialAd::LocalInterstitialAd(std::string unitId, std::shared_ptr<LocalAdsShared> shared,
                                         uint64_t seed)
    : LocalFullScreenAd(AdFormat::Interstitial, std::move(unitId), std::move(shared), seed) {}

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

void LocalInterstitialAd::PressBody() {
    if (IsOnFullScreen())
        Raise("left_application", [this] { OnAdLeavingApplication.Invoke(); });
}

void LocalInterstitialAd::TickScreen(float dt) {
    if (!IsOnFullScreen())
        return;
    _shown += dt;
    // The small tolerance absorbs rounding in the summed frame times, so the close does not slip
    // by one frame.
    if (Services::IsHeadless() && _shown + 1e-4f >= Settings().headlessInterstitialCloseAfter)
        Close();
}

} // namespace qh
