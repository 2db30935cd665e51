#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace qh {

// A value between minValue and maxValue, left to right. Pressing or dragging on it sets the value
// under the finger (on the handle's sliding area, or the slider itself). The fill grows from the
// left and the handle sits at the value. onValueChanged fires on every change of the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    UIEvent<float> onValueChanged;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    bool wholeNumbers() const { return _wholeNumbers; }
    // Keeps the value inside the new range (with its event if it moves).
    void SetRange(float min, float max, bool wholeNumbers = false);

    float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(_min + (_max - _min) * Clamp01(n)); }

    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);
    RectTransform* fillRect() const { return _fill.Get(); }
    RectTransform* handleRect() const { return _handle.Get(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    // Moves fill and handle to the value (also done on every change).
    void UpdateVisuals();

private:
    void Set(float v, bool sendCallback);
    void ValueFromPointer(Vec2 screenPoint);

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    Handle<RectTransform> _fill, _handle;
};

} // namespace qh
