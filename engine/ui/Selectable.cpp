/*
 * Pointer events set two flags, pressed and inside, and the visible state is worked out from them
 * and the interactable switches whenever it is asked for. ApplyTransition turns that state into a
 * tint after each change and once per frame, which also picks up canvas group changes that no
 * event here reports.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace qh {

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    if (!on)
        _pointerDown = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::EffectiveInteractable(gameObject());
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable())
        return State::Disabled;
    // Sliding off a held widget shows Normal; sliding back shows Pressed again.
    if (_pointerDown && _pointerInside)
        return State::Pressed;
    return State::Normal;
}

Graphic* Selectable::targetGraphic() const {
    // Looked up on first use and kept; while none is found, each call searches again.
    if (!_targetGraphic)
        _targetGraphic.Reset(gameObject()->GetComponent<Graphic>());
    return _targetGraphic.Get();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable())
        return;
    _pointerDown = true;
    // A press counts as inside even if no enter event came first.
    _pointerInside = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyTransition();
}

void Selectable::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* g = targetGraphic();
    if (!g)
        return;
    switch (CurrentState()) {
    case State::Normal:
        g->tint = normalColor;
        break;
    case State::Pressed:
        g->tint = pressedColor;
        break;
    case State::Disabled:
        g->tint = disabledColor;
        break;
    }
}

} // namespace qh
