#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace qh {

// Which axes a joystick reports; the other one stays 0.
enum class AxisOptions { Both, Horizontal, Vertical };

// Fixed: the background stays where the layout put it. Floating: the background jumps to where
// the finger lands and shows only while it is down.
enum class JoystickKind { Fixed, Floating };

// An on-screen stick. The finger's offset from the background's centre, divided by the
// background's half size, is the input: each axis in [-1, 1], longer vectors cut back to length 1,
// and 0 while the offset is inside the dead zone (a fraction of the radius). The handle follows
// at handleRange times the radius. One finger steers it at a time; others are ignored until it
// lets go.
//
// Layout: the component's object takes the touches (a graphic on it or a child); `background`
// is the ring and `handle` the knob, anchored at the background's centre.
class Joystick : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler,
                 public IInitializePotentialDragHandler {
public:
    JoystickKind kind = JoystickKind::Fixed;
    float handleRange = 1.f;
    float deadZone = 0.f;
    AxisOptions axisOptions = AxisOptions::Both;

    void SetBackground(RectTransform* r) { _background.Reset(r); }
    void SetHandle(RectTransform* r) { _handle.Reset(r); }
    RectTransform* background() const { return _background.Get(); }
    RectTransform* handle() const { return _handle.Get(); }

    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    Vec2 Direction() const { return _input; }
    // True while the input is zero: no finger, or the finger inside the dead zone.
    bool IsDeadZone() const { return _input == Vec2{}; }
    bool IsPressed() const { return _pointerId >= 0; }
    int PointerId() const { return _pointerId; }

    // Input zero, handle back at the centre, the finger forgotten.
    virtual void InitializeHandlePosition();
    // Floating kind: the background hides until the next touch.
    void HideBackground();
    bool BackgroundShown() const;

    void Start() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // The stick answers from the first pixel of movement, not after the drag threshold.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    // A screen point (pixels, origin top left) in the units of this joystick's canvas (y up).
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;

protected:
    // Turns the raw input (already limited to the axis options) into the final one. The default
    // applies the dead zone and cuts vectors longer than 1; subclasses add to it.
    virtual void HandleInput(float magnitude, Vec2 normalised);

    Vec2 _input{};

private:
    void UpdateInput(Vec2 screenPoint);
    void PlaceBackgroundAt(Vec2 screenPoint);
    void PlaceHandle();
    void SetBackgroundShown(bool shown);

    Handle<RectTransform> _background, _handle;
    int _pointerId = -1;
};

} // namespace qh
