/*
 * Tells the event manager which zone the hero is facing and keeps the hero's balloon in step with
 * it. Entering registers the zone and its position, staying shows the balloon and registers the
 * zone again if none is set, and leaving hides the balloon and clears the registration. The
 * reaction stored here is not run by these callbacks.
 */
#include "game/events/SearchEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "game/actors/Player.h"
#include "game/core/PlayerManager.h"
#include "game/events/EventManager.h"

namespace qh {

void SearchEvent::Awake() {
    _playerManager.Reset(PlayerManager::InstanceOrNull());
    _eventManager.Reset(EventManager::InstanceOrNull());
}

// Looked up again when the manager was not there yet at creation (a scene built on its own).
EventManager* SearchEvent::Events() {
    if (!_eventManager)
        _eventManager.Reset(EventManager::Instance());
    return _eventManager.Get();
}

PlayerManager* SearchEvent::Players() {
    if (!_playerManager)
        _playerManager.Reset(PlayerManager::Instance());
    return _playerManager.Get();
}

// Reacts to the hero's hit tag, not the body tag that ReachingEvent checks, so standing close
// without facing the zone is not enough.
bool SearchEvent::Counts(Collider* other) const {
    return _isBehavior && other && other->CompareTag(Player::HIT_TAG);
}

void SearchEvent::OnTriggerEnter(Collider* other) {
    if (!Counts(other))
        return;
    EventManager* events = Events();
    if (!events)
        return;
    events->SetSearchEvent(this);
    events->SetNearEventPosition(gameObject());
    Trace::Event("search_zone", {{"change", "entered"}, {"name", gameObject()->name()}});
}

void SearchEvent::OnTriggerStay(Collider* other) {
    if (!Counts(other))
        return;
    EventManager* events = Events();
    PlayerManager* players = Players();
    Player* hero = players ? players->Player() : nullptr;
    // Leaves the balloon alone while the hero shows another emotion or an event is running. As
    // this is checked on every stay call, the balloon comes back afterwards without the hero
    // having to leave and enter again.
    if (!events || !hero || hero->IsShowingEmotion() || events->IsDuringEvent())
        return;
    // Needed for overlapping zones: enter A, then B, and B is registered. Leaving B clears the
    // registration, and A's next stay call takes it over.
    if (!events->NearSearchEvent()) {
        events->SetSearchEvent(this);
        events->SetNearEventPosition(gameObject());
    }
    if (auto* balloon = hero->RoopEmotions())
        balloon->Show(EmotionType);
}

void SearchEvent::OnTriggerExit(Collider* other) {
    if (!Counts(other))
        return;
    PlayerManager* players = Players();
    if (Player* hero = players ? players->Player() : nullptr)
        if (auto* balloon = hero->RoopEmotions())
            balloon->Hide();
    if (EventManager* events = Events()) {
        events->ClearSearchEvent();
        events->ClearSearchEventPosition();
    }
    Trace::Event("search_zone", {{"change", "left"}, {"name", gameObject()->name()}});
}

} // namespace qh
