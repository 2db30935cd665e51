#pragma once
#include "engine/services/AdTypes.h"

#include <memory>
#include <string>

namespace qh {

class BannerView;
class GameObject;
class InterstitialAd;
class RewardedAd;

// The ads SDK as the game sees it. The game keeps the handles it creates; the SDK raises their
// events on the main thread. The running instance is the local stand-in unless one is installed.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // `viewHost`: the object under which the SDK may place its advert views (may be null).
    virtual void Initialize(const std::string& appId, GameObject* viewHost) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
    // Moves loads and adverts on screen forward; called once per frame on the main thread.
    virtual void Tick(float dt) {}

    static AdsSdk& Current();
    static void SetCurrent(std::unique_ptr<AdsSdk> sdk);
};

} // namespace qh
