#pragma once
#include "engine/services/AdTypes.h"
#include "engine/services/LocalAdLoad.h"
#include "engine/services/LocalAdsSettings.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace qh {

class LocalAdBase;

// What all local advert handles share: the settings (read live, so a test can change them) and
// the one full-screen advert that may be on screen.
struct LocalAdsShared {
    LocalAdsSettings settings;
    std::weak_ptr<LocalAdBase> showing;
};

// Common part of the local advert handles: the simulated load, and events that are queued when
// they happen and delivered at the next tick on the main thread, in order.
class LocalAdBase : public std::enable_shared_from_this<LocalAdBase> {
public:
    LocalAdBase(AdFormat format, std::string unitId, std::shared_ptr<LocalAdsShared> shared, uint64_t seed);
    virtual ~LocalAdBase() = default;

    AdFormat format() const { return _format; }
    const std::string& unitId() const { return _unitId; }
    const AdRequest& lastRequest() const { return _request; }
    bool destroyed() const { return _destroyed; }
    bool loading() const { return _load.Active(); }

    // Advances the load and whatever is on screen, then delivers the queued events.
    void Tick(float dt);

    // The full-screen part (interstitial, rewarded); a banner never shows full screen.
    bool IsOnFullScreen() const;
    virtual float SecondsShown() const { return 0; }
    virtual float CountdownLeft() const { return 0; }
    virtual bool RewardGranted() const { return false; }
    // The player closes the advert, or taps on it.
    virtual void PressClose() {}
    virtual void PressBody() {}

protected:
    const LocalAdFormatSettings& FormatSettings() const;
    const LocalAdsSettings& Settings() const { return _shared->settings; }
    void BeginLoad(const AdRequest& request);
    // Queues an event for delivery; traced as it is delivered.
    void Raise(const char* eventName, std::function<void()> fire);
    void TraceRequest(const char* what) const;
    bool TakeFullScreen();
    void LeaveFullScreen();
    void MarkDestroyed();

    virtual void OnLoadOutcome(LocalAdLoad::Outcome outcome, const std::string& message) = 0;
    virtual void TickScreen(float dt) {}

    std::shared_ptr<LocalAdsShared> _shared;

private:
    void Flush();

    AdFormat _format;
    std::string _unitId;
    AdRequest _request;
    LocalAdLoad _load;
    std::mt19937_64 _rng;
    bool _destroyed = false;
    std::vector<std::pair<std::string, std::function<void()>>> _queued;
};

} // namespace qh
