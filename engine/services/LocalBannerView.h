#pragma once
#include "engine/services/BannerView.h"
#include "engine/services/LocalAdBase.h"

namespace qh {

// The local stand-in's banner: its size follows the screen from the moment it is created; it is
// on screen once loaded, until hidden or destroyed.
class LocalBannerView : public BannerView, public LocalAdBase {
public:
    LocalBannerView(std::string unitId, AdSize size, AdPosition position,
                    std::shared_ptr<LocalAdsShared> shared, uint64_t seed);

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    // A destroyed banner takes no room, so layouts asking afterwards stop lifting their panels.
    float GetHeightInPixels() const override { return destroyed() ? 0.f : _heightPx; }
    float GetWidthInPixels() const override { return destroyed() ? 0.f : _widthPx; }

    AdPosition position() const { return _position; }
    AdSize size() const { return _size; }
    bool loaded() const { return _loaded; }
    bool IsOnScreen() const { return _loaded && !_hidden && !destroyed(); }
    // A tap opens the advertiser's page: opening, leaving the app, then closed on return.
    void PressBody() override;

    // The banner size in pixels for a screen, as phone SDKs compute it.
    static float HeightInPixels(AdSize size, int screenHeightPx, float dpi);
    static float WidthInPixels(AdSize size, int screenWidthPx, float dpi);

protected:
    void OnLoadOutcome(LocalAdLoad::Outcome outcome, const std::string& message) override;

private:
    AdSize _size;
    AdPosition _position;
    float _widthPx, _heightPx;
    bool _loaded = false;
    bool _hidden = false;
};

} // namespace qh
