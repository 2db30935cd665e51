#pragma once
#include "engine/core/Component.h"
#include "game/events/EventReaction.h"

namespace qh {

// A zone that starts its reaction as soon as the hero's own body walks into it, every time.
class ReachingEvent : public Component {
public:
    EventReaction& events() { return _events; }
    bool IsBehavior() const { return _isBehavior; }
    void Active() { _isBehavior = true; }
    void Inactive() { _isBehavior = false; }

    void OnTriggerEnter(Collider* other) override { Reach(other); }
    void OnCollisionEnter(Collider* other) override { Reach(other); }

private:
    void Reach(Collider* other);

    EventReaction _events;
    bool _isBehavior = true;
};

} // namespace qh
