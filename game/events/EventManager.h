#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/SingletonBehaviour.h"

namespace qh {

class EventSystem;
class SearchEvent;

// Which search zone the hero stands in (and where it is), whether an event is in progress, and
// the switch of the interface's touch input.
class EventManager : public SingletonBehaviour<EventManager> {
public:
    static constexpr const char* EVENT_SYSTEM = "EventSystem";

    SearchEvent* NearSearchEvent() const { return _nearSearchEvent.Get(); }
    Vec3 NearSearchEventPosition() const { return _nearSearchEventPosition; }
    bool IsDuringEvent() const { return _isDuringEvent; }
    EventSystem* GetEventSystem() const;

    void ActivateEventSystem();
    void InactivateEventSystem();
    void ResetEventSystem();
    void SetSearchEvent(SearchEvent* searchEvent);
    void ClearSearchEvent();
    void SetNearEventPosition(GameObject* searchEvent);
    void ClearSearchEventPosition();
    void SearchEventBegin();
    void EventStartPreparation();
    void EventEndPreparation();
    void ActiveNearEvent();
    void InactiveNearEvent();
    void SetIsDuringEvent(bool isDuring) { _isDuringEvent = isDuring; }
    void ChangeNPCDirectionToPlayer();

    // Its own creation step: finds the input dispatcher; no duplicate check.
    void Awake() override;

private:
    void SetEventSystemEnabled(bool enabled);

    Handle<EventSystem> _eventSystem;
    Handle<SearchEvent> _nearSearchEvent;
    Vec3 _nearSearchEventPosition{};
    bool _isDuringEvent = false;
};

} // namespace qh
