/*
 * Plays the ads SDK and leaves the outcome to the test. The Create calls hand out adverts and keep
 * a shared pointer to each, so a test can still inspect one after its user has dropped it. Loading
 * and showing only record the call; a test sets loaded or invokes the events itself. The exception
 * is a rewarded advert told to fail at once.
 */
#pragma once
#include "engine/core/Time.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/BannerView.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardedAd.h"

#include <memory>
#include <string>
#include <vector>

namespace qh::adstest {

// An ads SDK whose adverts do exactly what the test says, when it says so.
struct FakeBanner : BannerView {
    std::string unitId;
    AdSize size;
    AdPosition position;
    std::vector<AdRequest> loads;
    bool destroyed = false;
    float height = 150, width = 1080;
    void LoadAd(const AdRequest& r) override { loads.push_back(r); }
    void Show() override {}
    void Hide() override {}
    void Destroy() override { destroyed = true; }
    float GetHeightInPixels() const override { return height; }
    float GetWidthInPixels() const override { return width; }
};

struct FakeInterstitial : InterstitialAd {
    std::string unitId;
    std::vector<AdRequest> loads;
    bool loaded = false, destroyed = false;
    int shows = 0;
    void LoadAd(const AdRequest& r) override { loads.push_back(r); }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    void Destroy() override { destroyed = true; }
};

struct FakeRewarded : RewardedAd {
    std::string unitId;
    std::vector<AdRequest> loads;
    // Game time of the last LoadAd call, not of a finished load; -1 before the first.
    double loadedAt = -1;
    bool loaded = false;
    bool failLoadsAtOnce = false;
    int shows = 0;
    void LoadAd(const AdRequest& r) override {
        loads.push_back(r);
        loadedAt = Time::time();
        // The event fires inside LoadAd, so a handler must be attached before the call, and it
        // hears of the failure before LoadAd returns.
        if (failLoadsAtOnce)
            OnAdFailedToLoad.Invoke("No fill");
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
};

class FakeAdsSdk : public AdsSdk {
public:
    std::string appId;
    GameObject* viewHost = nullptr;
    std::vector<std::shared_ptr<FakeBanner>> banners;
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
    std::vector<std::shared_ptr<FakeRewarded>> rewarded;
    bool rewardedFailAtOnce = false;
    // Game time of every rewarded load request.
    std::vector<double> rewardedLoadTimes;

    void Initialize(const std::string& id, GameObject* host) override {
        appId = id;
        viewHost = host;
    }
    std::shared_ptr<BannerView> CreateBanner(const std::string& unit, AdSize size, AdPosition pos) override {
        auto b = std::make_shared<FakeBanner>();
        b->unitId = unit;
        b->size = size;
        b->position = pos;
        banners.push_back(b);
        return b;
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unit) override {
        auto i = std::make_shared<FakeInterstitial>();
        i->unitId = unit;
        interstitials.push_back(i);
        return i;
    }
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unit) override {
        auto r = std::make_shared<FakeRewarded>();
        r->unitId = unit;
        // Copied at creation, so changing the flag later affects only adverts made from then on.
        r->failLoadsAtOnce = rewardedFailAtOnce;
        rewarded.push_back(r);
        // Taken on creation rather than in LoadAd, so it matches a load request as long as each
        // load uses a new advert.
        rewardedLoadTimes.push_back(Time::time());
        return r;
    }
    // Needs at least one advert. The answer changes with each new one, so keep a reference to
    // follow a single advert.
    FakeRewarded& lastRewarded() { return *rewarded.back(); }
    FakeInterstitial& lastInterstitial() { return *interstitials.back(); }
};

} // namespace qh::adstest
