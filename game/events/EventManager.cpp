/*
 * Brackets an in-game event: EventStartPreparation turns off interface input, the near search zone
 * and the hero, and EventEndPreparation gives input and hero back and forgets the zone.
 * SetSearchEvent supplies the zone that SearchEventBegin fires and the start step switches off, so
 * it has to be set before either. The zone's position is stored separately and has its own set and
 * clear calls.
 */
#include "game/events/EventManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "game/actors/Npc.h"
#include "game/actors/Player.h"
#include "game/actors/RoopEmotions.h"
#include "game/core/PlayerManager.h"
#include "game/events/SearchEvent.h"

namespace qh {
namespace {

// Null when there is no manager or no hero is registered, so each caller checks it.
Player* Hero() {
    auto* players = PlayerManager::Instance();
    return players ? players->Player() : nullptr;
}

} // namespace

void EventManager::Awake() {
    if (GameObject* child = gameObject()->FindChild(EVENT_SYSTEM))
        _eventSystem.Reset(child->GetComponent<EventSystem>());
}

// The interface's one dispatcher: our own child, or the one the interface scene brought.
EventSystem* EventManager::GetEventSystem() const {
    // The search runs only while the handle is empty; its result is kept for later calls, which is
    // why this const method writes to the object.
    if (!_eventSystem) {
        auto* self = const_cast<EventManager*>(this);
        if (auto* scenes = SceneManager::Current())
            self->_eventSystem.Reset(scenes->FindObjectOfType<EventSystem>());
    }
    return _eventSystem.Get();
}

void EventManager::SetEventSystemEnabled(bool enabled) {
    if (EventSystem* es = GetEventSystem())
        es->SetEnabled(enabled);
}

void EventManager::ActivateEventSystem() {
    SetEventSystemEnabled(true);
}
void EventManager::InactivateEventSystem() {
    SetEventSystemEnabled(false);
}

void EventManager::ResetEventSystem() {
    InactivateEventSystem();
    ActivateEventSystem();
}

void EventManager::SetSearchEvent(SearchEvent* searchEvent) {
    _nearSearchEvent.Reset(searchEvent);
}
void EventManager::ClearSearchEvent() {
    _nearSearchEvent.Reset();
}

void EventManager::SetNearEventPosition(GameObject* searchEvent) {
    Collider* c = searchEvent ? searchEvent->GetComponent<Collider>() : nullptr;
    // Without an object or a collider the position becomes the origin, the same value as after
    // clearing, so it can't tell "no zone" from a zone at (0, 0, 0).
    _nearSearchEventPosition = c ? Vec3(c->bounds().center()) : Vec3{};
}

void EventManager::ClearSearchEventPosition() {
    _nearSearchEventPosition = {};
}

void EventManager::SearchEventBegin() {
    if (SearchEvent* near = _nearSearchEvent.Get())
        near->Event().Invoke(near->gameObject());
}

void EventManager::EventStartPreparation() {
    _isDuringEvent = true;
    InactivateEventSystem();
    InactiveNearEvent();
    if (Player* hero = Hero()) {
        hero->Inactive();
        if (auto* balloon = hero->RoopEmotions())
            balloon->Hide();
        hero->ChangeDirectionToEvent();
    }
}

void EventManager::EventEndPreparation() {
    ActivateEventSystem();
    // The zone is forgotten without being switched on again; ActiveNearEvent has to run before
    // this if it should be, as afterwards it finds nothing.
    _nearSearchEvent.Reset();
    ClearSearchEventPosition();
    if (Player* hero = Hero())
        hero->Active();
    // Dropped last, so whatever the steps above trigger still sees the event in progress.
    _isDuringEvent = false;
}

void EventManager::ActiveNearEvent() {
    if (SearchEvent* near = _nearSearchEvent.Get())
        near->Active();
}

void EventManager::InactiveNearEvent() {
    if (SearchEvent* near = _nearSearchEvent.Get())
        near->Inactive();
}

void EventManager::ChangeNPCDirectionToPlayer() {
    SearchEvent* near = _nearSearchEvent.Get();
    if (!near)
        return;
    // The villager is the zone's object, or the figure placed inside it.
    Npc* npc = near->gameObject()->GetComponentInChildren<Npc>();
    Player* hero = Hero();
    if (npc && hero)
        npc->ChangeDirectionToPlayer(hero->Direction());
}

} // namespace qh
