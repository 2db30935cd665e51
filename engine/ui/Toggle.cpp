/*
 * Keeps a switch's state, its check graphic and its group in step. Taps and setters both end in
 * Set(), which settles the value with the group first, then updates the graphic, then tells
 * listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Trace.h"
#include "engine/ui/ToggleGroup.h"

namespace qh {

Toggle::~Toggle() {
    if (ToggleGroup* g = _group.Get())
        g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = _group.Get())
        old->UnregisterToggle(this);
    _group.Reset(g);
    if (!g)
        return;
    g->RegisterToggle(this);
    // Joining while on silently turns the other members off, so the newcomer wins.
    if (_isOn)
        g->NotifyToggleOn(this, false);
}

void Toggle::SetGraphic(Graphic* g) {
    _graphic.Reset(g);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = _graphic.Get())
        g->SetEnabled(_isOn);
}

void Toggle::Set(bool on, bool sendCallback) {
    bool was = _isOn;
    _isOn = on;
    if (ToggleGroup* g = _group.Get()) {
        // Switching off the only lit toggle of a strict group: nothing else is on, so _isOn goes
        // back to true, equals `was`, and no event fires.
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            _isOn = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    ShowGraphic();
    if (_isOn != was && sendCallback)
        onValueChanged.Invoke(_isOn);
}

bool Toggle::Click() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return false;
    Set(!_isOn, true);
    Trace::Event("toggle", {{"name", name()}, {"isOn", _isOn}});
    return true;
}

void Toggle::OnPointerClick(PointerEventData&) {
    Click();
}

} // namespace qh
