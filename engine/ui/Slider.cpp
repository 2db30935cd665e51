/*
 * Maps a pointer position to a fraction of the sliding area, then to a value in the range. Every
 * value change ends in Set, which limits it, moves the visuals and then fires the event, so
 * listeners find fill and handle already in place.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

#include <cmath>

namespace qh {

void Slider::SetRange(float min, float max, bool whole) {
    _min = min;
    // A reversed range collapses to the single value min.
    _max = max < min ? min : max;
    _wholeNumbers = whole;
    Set(_value, true);
    // Set returns early when the value stands, yet its fraction may differ: 0.5 is halfway in 0 to
    // 1 but a quarter of 0 to 2.
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range reads as 0 instead of dividing by zero.
    return _max > _min ? (_value - _min) / (_max - _min) : 0.f;
}

void Slider::Set(float v, bool sendCallback) {
    if (v < _min)
        v = _min;
    if (v > _max)
        v = _max;
    if (_wholeNumbers)
        v = std::round(v);
    if (v == _value)
        return;
    _value = v;
    UpdateVisuals();
    if (sendCallback)
        onValueChanged.Invoke(_value);
}

void Slider::SetFillRect(RectTransform* r) {
    _fill.Reset(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    _handle.Reset(r);
    UpdateVisuals();
}

// Only the horizontal anchors move; the vertical ones keep what the layout gave them.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (RectTransform* f = _fill.Get()) {
        f->anchorMin = {0, f->anchorMin.y};
        f->anchorMax = {n, f->anchorMax.y};
    }
    if (RectTransform* h = _handle.Get()) {
        h->anchorMin = {n, h->anchorMin.y};
        h->anchorMax = {n, h->anchorMax.y};
    }
}

void Slider::ValueFromPointer(Vec2 p) {
    // The handle travels over its parent's rectangle; without a handle, over the slider.
    RectTransform* area = gameObject()->GetComponent<RectTransform>();
    if (RectTransform* h = _handle.Get())
        if (Transform* parent = h->transform().parent())
            if (auto* pr = parent->gameObject()->GetComponent<RectTransform>())
                area = pr;
    if (!area)
        return;
    SDL_Rect r = area->ScreenRect(Screen::width(), Screen::height());
    if (r.w <= 0)
        return;
    // With the area at x 100 and 200 wide, a pointer at 150 gives 0.25. Positions past the ends
    // are clamped by SetNormalizedValue.
    SetNormalizedValue((p.x - r.x) / (float)r.w);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call records the press and its tint; the value then jumps to the pointer at once,
    // before any drag.
    Selectable::OnPointerDown(e);
    if (IsInteractable())
        ValueFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable())
        ValueFromPointer(e.position);
}

} // namespace qh
