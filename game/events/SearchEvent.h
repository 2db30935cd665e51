#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/actors/RoopEmotions.h"
#include "game/events/EventReaction.h"

namespace qh {

class EventManager;
class PlayerManager;

// A zone around something to examine or talk to. While the hero's facing hit zone is in it, the
// zone is the nearby event and the hero's looping balloon offers it; the search button runs the
// reaction.
class SearchEvent : public Component {
public:
    RoopEmotions::Type EmotionType = RoopEmotions::Type::Question;

    EventReaction& Event() { return _event; }
    const EventReaction& Event() const { return _event; }
    bool IsBehavior() const { return _isBehavior; }
    void Active() { _isBehavior = true; }
    void Inactive() { _isBehavior = false; }

    void Awake() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    bool Counts(Collider* other) const;
    EventManager* Events();
    PlayerManager* Players();

    EventReaction _event;
    bool _isBehavior = true;
    Handle<PlayerManager> _playerManager;
    Handle<EventManager> _eventManager;
};

} // namespace qh
