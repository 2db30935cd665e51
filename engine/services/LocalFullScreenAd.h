#pragma once
#include "engine/services/LocalAdBase.h"

#include <memory>
#include <string>
#include <utility>

namespace qh {

// What the local interstitial and rewarded video share over their SDK interface `Api`: one
// advert loaded at a time, shown full screen until it is closed.
template <class Api> class LocalFullScreenAd : public Api, public LocalAdBase {
public:
    LocalFullScreenAd(AdFormat format, std::string unitId, std::shared_ptr<LocalAdsShared> shared,
                      uint64_t seed)
        : LocalAdBase(format, std::move(unitId), std::move(shared), seed) {}

    // Ignored while the advert is on screen.
    void LoadAd(const AdRequest& request) override {
        if (IsOnFullScreen())
            return;
        _loaded = false;
        BeginLoad(request);
    }
    float SecondsShown() const override { return _shown; }
    void PressClose() override {
        if (IsOnFullScreen())
            Close();
    }

protected:
    void OnLoadOutcome(LocalAdLoad::Outcome outcome, const std::string& message) override {
        if (outcome == LocalAdLoad::Outcome::Loaded) {
            _loaded = true;
            Raise("loaded", [this] { this->OnAdLoaded.Invoke(); });
        } else {
            Raise("failed_to_load", [this, message] { this->OnAdFailedToLoad.Invoke(message); });
        }
    }
    void Close() {
        LeaveFullScreen();
        Raise("closed", [this] { this->OnAdClosed.Invoke(); });
    }

    bool _loaded = false;
    float _shown = 0;
};

} // namespace qh
