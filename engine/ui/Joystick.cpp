/*
 * Turns one finger's position into a direction vector and moves a knob to match. A press claims
 * the pointer id, and later events with another id are ignored until release or disabling resets
 * it to -1. Each accepted position goes through UpdateInput, which measures it from the
 * background's centre, lets HandleInput adjust _input and then places the handle from the result.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace qh {

Vec2 Joystick::ScreenToCanvas(Vec2 p) const {
    int sw = Screen::width(), sh = Screen::height();
    Canvas* c = Canvas::Of(gameObject());
    float s = c ? c->ScaleFactor(sw, sh) : 1.f;
    // Screen y runs down and canvas y runs up, hence the flip: at height 1080 and scale 2, pixel
    // (400, 280) becomes (200, 400).
    return {p.x / s, (sh - p.y) / s};
}

void Joystick::Start() {
    if (kind == JoystickKind::Floating)
        HideBackground();
    PlaceHandle();
}

// Without this a stick disabled during a touch would keep its last direction and stay bound to
// that finger.
void Joystick::OnDisable() {
    InitializeHandlePosition();
}

void Joystick::InitializeHandlePosition() {
    _input = {};
    _pointerId = -1;
    PlaceHandle();
}

void Joystick::HideBackground() {
    SetBackgroundShown(false);
}

bool Joystick::BackgroundShown() const {
    RectTransform* bg = _background.Get();
    return bg && bg->gameObject()->activeSelf();
}

void Joystick::SetBackgroundShown(bool shown) {
    // The background may be the joystick's own object (a fixed stick without a separate ring);
    // hiding that would switch the joystick off.
    if (RectTransform* bg = _background.Get(); bg && bg->gameObject() != gameObject())
        bg->gameObject()->SetActive(shown);
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (_pointerId >= 0 && _pointerId != e.pointerId)
        return;
    _pointerId = e.pointerId;
    if (kind == JoystickKind::Floating) {
        // Must come before UpdateInput measures the offset, so that a separate ring is already
        // centred on the finger and the first input is about zero.
        PlaceBackgroundAt(e.position);
        SetBackgroundShown(true);
    }
    UpdateInput(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
    if (e.pointerId != _pointerId)
        return;
    UpdateInput(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != _pointerId)
        return;
    InitializeHandlePosition();
    if (kind == JoystickKind::Floating)
        HideBackground();
}

void Joystick::UpdateInput(Vec2 screenPoint) {
    RectTransform* bg = _background.Get();
    if (!bg)
        return;
    Rect r = bg->CanvasRect(Screen::width(), Screen::height());
    Vec2 radius{r.w / 2, r.h / 2};
    // An empty background would mean dividing by zero below; the previous input is kept instead.
    if (radius.x <= 0 || radius.y <= 0)
        return;
    Vec2 centre{r.x + radius.x, r.y + radius.y};
    Vec2 offset = ScreenToCanvas(screenPoint) - centre;
    Vec2 input{offset.x / radius.x, offset.y / radius.y};
    // The unused axis is cleared before the length is taken, so sideways movement counts neither
    // towards the dead zone nor towards the cut to length 1.
    if (axisOptions == AxisOptions::Horizontal)
        input.y = 0;
    if (axisOptions == AxisOptions::Vertical)
        input.x = 0;
    // Stored first because HandleInput changes _input in place and leaves it alone between the
    // dead zone and length 1.
    _input = input;
    HandleInput(input.Length(), input.Normalized());
    PlaceHandle();
}

void Joystick::HandleInput(float magnitude, Vec2 normalised) {
    if (magnitude > deadZone) {
        // With a radius of 100, an offset of (120, 50) gives (1.2, 0.5) of length 1.3, cut to
        // about (0.92, 0.38).
        if (magnitude > 1)
            _input = normalised;
    } else {
        // A length exactly equal to the dead zone also gives zero. Above it the input is not
        // rescaled, so with a dead zone of 0.2 it starts just over 0.2.
        _input = {};
    }
}

void Joystick::PlaceBackgroundAt(Vec2 screenPoint) {
    RectTransform* bg = _background.Get();
    if (!bg || bg->gameObject() == gameObject())
        return;
    // Moves the background so that its centre sits under the finger, whatever its anchors.
    Rect r = bg->CanvasRect(Screen::width(), Screen::height());
    Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    bg->anchoredPosition = bg->anchoredPosition + (ScreenToCanvas(screenPoint) - centre);
}

void Joystick::PlaceHandle() {
    RectTransform* h = _handle.Get();
    RectTransform* bg = _background.Get();
    if (!h || !bg)
        return;
    Rect r = bg->CanvasRect(Screen::width(), Screen::height());
    Vec2 radius{r.w / 2, r.h / 2};
    // Uses the final input, so the knob rests at the centre inside the dead zone; input 0.5 with
    // radius 100 and range 1 moves it 50 units.
    h->anchoredPosition = {_input.x * radius.x * handleRange, _input.y * radius.y * handleRange};
}

} // namespace qh
