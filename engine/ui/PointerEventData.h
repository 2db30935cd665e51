#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace qh {

// What the event system knows about one finger (or the mouse) while it is down. Positions are
// screen pixels with the origin at the top left, like the input events.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};
    Vec2 delta{};                       // movement since the previous event of this pointer
    Vec2 pressPosition{};               // where it went down
    Handle<GameObject> pointerEnter;    // the object under the pointer (the hit graphic's object)
    Handle<GameObject> pointerPress;    // the object that took the press (down or click handler)
    Handle<GameObject> rawPointerPress; // the object hit when it went down
    Handle<GameObject> pointerDrag;     // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
};

// Event interfaces: a component that implements one receives that event for touches on its
// object's graphics or on any child's graphics (the nearest handler up the hierarchy wins).
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Sent on press to the object that would take a drag (a slider sets its value at once).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// The selected object (a focused input field) changes.
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

namespace ExecuteEvents {

// The first live, enabled component of the object that implements H.
template <class H> H* HandlerOn(GameObject* go) {
    if (!go || go->IsBeingDestroyed() || !go->activeInHierarchy())
        return nullptr;
    for (auto& c : go->components()) {
        if (!c->IsAlive() || !c->enabled())
            continue;
        if (auto* h = dynamic_cast<H*>(c.get()))
            return h;
    }
    return nullptr;
}

// The object itself or its nearest ancestor that handles H.
template <class H> GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        if (HandlerOn<H>(g))
            return g;
    return nullptr;
}

template <class H, class F> bool Execute(GameObject* go, F&& call) {
    H* h = HandlerOn<H>(go);
    if (!h)
        return false;
    call(*h);
    return true;
}

} // namespace ExecuteEvents
} // namespace qh
