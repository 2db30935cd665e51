/*
 * Turns pointer events into press and drag notifications while active. A drag's begin records its
 * pointer in _draggingDataDict, and later drag, end and release events count only for a recorded
 * pointer. World-space steps are measured from _beforeTapWorldPoint, which the begin sets and each
 * step moves on.
 */
#include "game/input/TouchEventHandler.h"

#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

namespace qh {

TouchEventHandler::TouchEventHandler() {
    onPress.AddListener([](bool) {});
    onBeginPress.AddListener([] {});
    onEndPress.AddListener([] {});
    onDrag.AddListener([](Vec2) {});
    onDragIn3D.AddListener([](Vec3) {});
    onBeginDrag.AddListener([] {});
    onEndDrag.AddListener([] {});
}

void TouchEventHandler::Inactive() {
    EndProcess();
    _isActive = false;
}

void TouchEventHandler::EndProcess() {
    // onEndDrag is raised even when no drag was running, so listeners must bear an end without a
    // begin.
    _isDragging = false;
    onEndDrag.Invoke();
    _draggingDataDict.clear();
}

void TouchEventHandler::OnPointerDown(PointerEventData& e) {
    if (!_isActive)
        return;
    _isPressing = true;
    onBeginPress.Invoke();
    onPress.Invoke(true);
}

void TouchEventHandler::OnPointerUp(PointerEventData& e) {
    // A press that never dragged reports no release: only dragging pointers are recorded.
    if (!_isActive || !IsDraggingPointer(e.pointerId))
        return;
    _isPressing = false;
    onEndPress.Invoke();
    onPress.Invoke(false);
}

void TouchEventHandler::OnBeginDrag(PointerEventData& e) {
    if (!_isActive)
        return;
    // A second finger means a pinch or a slip, not a drag.
    if (Input::Pointers().size() > 1)
        return;
    if (!_isDragging)
        _beforeTapWorldPoint = WorldPointUnder(e.position);
    _isDragging = true;
    onBeginDrag.Invoke();
    // Recorded after the listeners ran: inside onBeginDrag, IsDraggingPointer is still false for a
    // new pointer.
    _draggingDataDict[e.pointerId] = e;
}

void TouchEventHandler::OnDrag(PointerEventData& e) {
    if (!_isActive || !IsDraggingPointer(e.pointerId))
        return;
    if (!_isDragging) {
        OnBeginDrag(e);
        return;
    }
    onDrag.Invoke(e.delta);
    OnDragInWorldPoint(e);
}

void TouchEventHandler::OnEndDrag(PointerEventData& e) {
    if (!_isActive || !IsDraggingPointer(e.pointerId))
        return;
    _isDragging = false;
    onEndDrag.Invoke();
    _draggingDataDict.erase(e.pointerId);
}

void TouchEventHandler::OnDragInWorldPoint(const PointerEventData& e) {
    Vec3 p = WorldPointUnder(e.position);
    onDragIn3D.Invoke(p - _beforeTapWorldPoint);
    // Moving the reference makes each notification a step, not the distance from the start: a drag
    // through world x 2, 5 and 6 reports 3, then 1.
    _beforeTapWorldPoint = p;
}

Vec3 TouchEventHandler::WorldPointUnder(Vec2 screenPoint) {
    Camera* cam = Camera::main();
    return cam ? cam->ScreenToWorld(screenPoint, Screen::width(), Screen::height()) : Vec3{};
}

} // namespace qh
