/*
 * Moves two numbers by tweens that start from wherever they stand: the slider's value and the
 * canvas group's alpha. Awake has to find both parts first; a call whose part is absent does
 * nothing, and CurrentHP then gives 0.
 */
#include "game/actors/HpSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace qh {

void HpSlider::Awake() {
    if (GameObject* child = gameObject()->FindChild("HpSlider"))
        _slider.Reset(child->GetComponent<Slider>());
    if (Slider* s = _slider.Get())
        s->SetValue(0);
    _canvasGroup.Reset(gameObject()->GetComponent<CanvasGroup>());
}

float HpSlider::CurrentHP() const {
    Slider* s = _slider.Get();
    return s ? s->value() : 0.f;
}

void HpSlider::TweenValue(float to) {
    Slider* s = _slider.Get();
    if (!s)
        return;
    Tweens::Float([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, to, CHANGE_DURATION)
        ->SetEase(Ease::Linear)
        .SetTarget(s->LifeToken())
        .OnComplete([s, name = traceName] { Trace::Event("hp", {{"bar", name}, {"value", s->value()}}); });
}

void HpSlider::TweenAlpha(float to, float duration) {
    CanvasGroup* g = _canvasGroup.Get();
    if (!g)
        return;
    Tweens::Float([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration)
        ->SetTarget(g->LifeToken());
}

void HpSlider::Show(bool initialize, float maxHP) {
    TweenAlpha(1, SHOW_DURATION);
    if (!initialize)
        return;
    // The range is set before the glide starts, or the slider would hold the value at its old
    // maximum.
    if (Slider* s = _slider.Get())
        s->SetRange(s->minValue(), maxHP, s->wholeNumbers());
    TweenValue(maxHP);
}

void HpSlider::Hide(float duration) {
    TweenAlpha(0, duration);
}

// The target is counted from the value on show at the call: with 80 shown, Decrease(30) glides to
// 50.
void HpSlider::Decrease(float value) {
    TweenValue(CurrentHP() - value);
}

} // namespace qh
