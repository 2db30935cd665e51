#pragma once
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"
#include "game/core/SingletonBehaviour.h"

#include <map>

namespace qh {

// A full-area receiver that turns the pointer events of its rectangle into press and drag
// notifications, in screen pixels and in world units. It stays silent until Active.
class TouchEventHandler : public SingletonBehaviour<TouchEventHandler>,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
public:
    TouchEventHandler();

    bool IsPressing() const { return _isPressing; }
    bool IsDragging() const { return _isDragging; }

    void Active() { _isActive = true; }
    void Inactive();
    bool IsActive() const { return _isActive; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // Ends every drag at once.
    void EndProcess();
    void OnDragInWorldPoint(const PointerEventData& e);
    // The world point under a screen point, through the main camera (zero without one).
    static Vec3 WorldPointUnder(Vec2 screenPoint);

    // Each starts out with a handler that does nothing, so raising one never fails.
    UIEvent<bool> onPress;
    UIEvent<> onBeginPress, onEndPress;
    UIEvent<Vec2> onDrag;
    UIEvent<Vec3> onDragIn3D;
    UIEvent<> onBeginDrag, onEndDrag;

    bool IsDraggingPointer(int id) const { return _draggingDataDict.count(id) > 0; }

private:
    bool _isActive = false;
    bool _isPressing = false;
    bool _isDragging = false;
    Vec3 _beforeTapWorldPoint{};
    std::map<int, PointerEventData> _draggingDataDict;
};

} // namespace qh
