/*
 * Sizes a banner in pixels and tracks whether it is on screen. The size is computed once, in the
 * constructor, from the screen at that moment. Loaded and hidden are separate flags, so Show and
 * Hide also work before a load finishes and decide whether the banner appears when it does.
 */
#include "engine/services/LocalBannerView.h"

#include "engine/services/SystemInfo.h"

#include <algorithm>

namespace qh {

float LocalBannerView::HeightInPixels(AdSize size, int screenHeightPx, float dpi) {
    // Pixels per point, with 160 dpi as 1; the floor of 1 dpi prevents a division by zero below.
    float density = std::max(dpi, 1.f) / 160.f;
    if (!size.fullWidth)
        return size.height * density;
    // The full-width banner grows with the screen's height in points.
    float heightDp = screenHeightPx / density;
    // A 1920 px high screen at 320 dpi is 960 points, so the banner is 90 points or 180 px.
    // Heights of exactly 400 and 720 fall in the smaller band.
    float bannerDp = heightDp <= 400 ? 32.f : heightDp <= 720 ? 50.f : 90.f;
    return bannerDp * density;
}

float LocalBannerView::WidthInPixels(AdSize size, int screenWidthPx, float dpi) {
    if (size.fullWidth)
        return (float)screenWidthPx;
    return size.width * std::max(dpi, 1.f) / 160.f;
}

LocalBannerView::LocalBannerView(std::string unitId, AdSize size, AdPosition position,
                                 std::shared_ptr<LocalAdsShared> shared, uint64_t seed)
    : LocalAdBase(AdFormat::Banner, std::move(unitId), std::move(shared), seed), _size(size),
      _position(position), _widthPx(WidthInPixels(size, SystemInfo::ScreenWidth(), SystemInfo::ScreenDpi())),
      _heightPx(HeightInPixels(size, SystemInfo::ScreenHeight(), SystemInfo::ScreenDpi())) {}

void LocalBannerView::LoadAd(const AdRequest& request) {
    BeginLoad(request);
}

void LocalBannerView::Show() {
    _hidden = false;
}

void LocalBannerView::Hide() {
    _hidden = true;
}

void LocalBannerView::Destroy() {
    _loaded = false;
    MarkDestroyed();
}

void LocalBannerView::PressBody() {
    if (!IsOnScreen())
        return;
    // Queued in this order; a handler that destroys the banner on opening drops the other two.
    Raise("opening", [this] { OnAdOpening.Invoke(); });
    Raise("left_application", [this] { OnAdLeavingApplication.Invoke(); });
    Raise("closed", [this] { OnAdClosed.Invoke(); });
}

void LocalBannerView::OnLoadOutcome(LocalAdLoad::Outcome outcome, const std::string& message) {
    if (outcome == LocalAdLoad::Outcome::Loaded) {
        _loaded = true;
        Raise("loaded", [this] { OnAdLoaded.Invoke(); });
    } else {
        // A failed reload leaves _loaded alone, so a banner already up stays. The message is
        // copied because delivery comes later.
        Raise("failed_to_load", [this, message] { OnAdFailedToLoad.Invoke(message); });
    }
}

} // namespace qh
