/*
 * Holds the member list and enforces the one-on rule together with Toggle::Set(): a toggle that
 * comes on calls NotifyToggleOn(), which calls Set(false) on the rest. Those see the new one
 * already on through AnyTogglesOn(), so they stay off and the calls end there.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace qh {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& h : _toggles)
        if (Toggle* t = h.Get())
            out.push_back(t);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (Toggle* have : Toggles())
        if (have == t)
            return;
    _toggles.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(_toggles, [t](const Handle<Toggle>& h) { return !h || h.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    for (Toggle* t : Toggles())
        if (t != on)
            t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    auto all = Toggles();
    return std::any_of(all.begin(), all.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn())
            out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Under the strict rule, Set(false) on the last lit toggle would put it straight back on, so
    // the rule is lifted for the loop.
    allowSwitchOff = true;
    for (Toggle* t : Toggles())
        t->Set(false, sendCallback);
    allowSwitchOff = old;
}

} // namespace qh
