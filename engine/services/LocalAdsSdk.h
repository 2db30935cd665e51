#pragma once
#include "engine/core/Handle.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/LocalAdBase.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace qh {

class LocalBannerView;

// The ads SDK stand-in: loads succeed or fail after a settable latency by a settable fill rate,
// and the adverts are placeholders drawn on a canvas above everything else.
class LocalAdsSdk : public AdsSdk {
public:
    // Above every game canvas and the fade cover.
    static constexpr int kCanvasOrder = 30000;

    explicit LocalAdsSdk(LocalAdsSettings settings = {});
    ~LocalAdsSdk() override;

    void Initialize(const std::string& appId, GameObject* viewHost) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
    void Tick(float dt) override;

    LocalAdsSettings& settings() { return _shared->settings; }
    bool initialized() const { return _initialized; }
    const std::string& appId() const { return _appId; }

    // What is on screen now (the overlay draws it; tests look at it).
    std::vector<std::shared_ptr<LocalBannerView>> BannersOnScreen() const;
    std::shared_ptr<LocalAdBase> FullScreenAd() const;
    GameObject* overlay() const { return _overlay.Get(); }
    size_t LiveAdverts() const;

private:
    uint64_t NextSeed() { return _seeds(); }
    template <class T> std::shared_ptr<T> Track(std::shared_ptr<T> ad) {
        _ads.push_back(ad);
        return ad;
    }

    std::shared_ptr<LocalAdsShared> _shared;
    std::vector<std::weak_ptr<LocalAdBase>> _ads;
    std::mt19937_64 _seeds;
    bool _initialized = false;
    std::string _appId;
    Handle<GameObject> _overlay;
};

} // namespace qh
