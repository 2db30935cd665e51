/*
 * Carries one local advert through its life, a tick at a time. BeginLoad starts the simulated
 * load, Tick hands its outcome to the subclass, and the events the subclass raises wait in a queue
 * that is fired at the end of a tick. Full-screen adverts compete for one slot, a weak pointer in
 * the shared state, so holding it keeps no advert alive. Destruction is a one-way flag that stops
 * loading, showing and delivery.
 */
#include "engine/services/LocalAdBase.h"

#include "engine/core/Trace.h"

namespace qh {

LocalAdBase::LocalAdBase(AdFormat format, std::string unitId, std::shared_ptr<LocalAdsShared> shared,
                         uint64_t seed)
    : _shared(std::move(shared)), _format(format), _unitId(std::move(unitId)), _rng(seed) {}

const LocalAdFormatSettings& LocalAdBase::FormatSettings() const {
    switch (_format) {
    case AdFormat::Banner:
        return _shared->settings.banner;
    case AdFormat::Interstitial:
        return _shared->settings.interstitial;
    case AdFormat::Rewarded:
        return _shared->settings.rewarded;
    }
    return _shared->settings.banner;
}

void LocalAdBase::BeginLoad(const AdRequest& request) {
    if (_destroyed)
        return;
    _request = request;
    TraceRequest("load");
    _load.Start(FormatSettings(), _shared->settings.needsNetwork);
}

void LocalAdBase::Tick(float dt) {
    if (_destroyed) {
        _queued.clear();
        return;
    }
    // The load reports an outcome once, and events raised for it go out in the Flush below, within
    // this same tick.
    if (auto outcome = _load.Tick(dt, _rng); outcome != LocalAdLoad::Outcome::Pending)
        OnLoadOutcome(outcome, _load.FailureMessage());
    TickScreen(dt);
    Flush();
}

void LocalAdBase::Raise(const char* eventName, std::function<void()> fire) {
    _queued.emplace_back(eventName, std::move(fire));
}

void LocalAdBase::Flush() {
    // A handler may destroy this advert or queue more events; those wait for the next tick.
    auto batch = std::move(_queued);
    _queued.clear();
    // The loop still reads members after a handler has dropped the last outside handle. This needs
    // the advert to be owned by a shared_ptr.
    auto keepAlive = shared_from_this();
    for (auto& [name, fire] : batch) {
        if (_destroyed)
            break;
        Trace::Event("ad", {{"format", AdFormatName(_format)}, {"name", name}});
        fire();
    }
}

void LocalAdBase::TraceRequest(const char* what) const {
    Trace::Event("ad", {{"format", AdFormatName(_format)}, {"name", what}});
}

bool LocalAdBase::IsOnFullScreen() const {
    auto s = _shared->showing.lock();
    return s.get() == this;
}

bool LocalAdBase::TakeFullScreen() {
    auto current = _shared->showing.lock();
    // The present holder may take the slot again; another live advert blocks it.
    if (current && current.get() != this && !current->destroyed())
        return false;
    _shared->showing = weak_from_this();
    return true;
}

void LocalAdBase::LeaveFullScreen() {
    if (IsOnFullScreen())
        _shared->showing.reset();
}

void LocalAdBase::MarkDestroyed() {
    if (_destroyed)
        return;
    TraceRequest("destroy");
    _load.Cancel();
    LeaveFullScreen();
    _destroyed = true;
    _queued.clear();
}

} // namespace qh
