#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace qh {

class CanvasGroup;
class Slider;

// The hit-point gauge of the final battle: the slider of the child "HpSlider", faded in and out
// by the canvas group on this object. Every change of the value is a 0.5 s linear glide; at its
// end the trace gets an "hp" event with the bar's name and the value shown.
class HpSlider : public Component {
public:
    std::string traceName; // whose bar this is, for the trace
    static constexpr float CHANGE_DURATION = 0.5f;
    static constexpr float SHOW_DURATION = 0.25f;

    // Fades the gauge in; with `initialize` the maximum becomes maxHP and the gauge fills up.
    void Show(bool initialize, float maxHP);
    void Hide(float duration);
    // Lowers the value; the slider keeps it within its range.
    void Decrease(float value);
    float CurrentHP() const;

    void Awake() override;

private:
    void TweenValue(float to);
    void TweenAlpha(float to, float duration);

    Handle<Slider> _slider;
    Handle<CanvasGroup> _canvasGroup;
};

} // namespace qh
