#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace qh {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff). The rule holds also
// while the group's panel is hidden, so settings applied to a closed screen stay consistent.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Switches every other toggle off (with their change events when sendCallback).
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

private:
    std::vector<Handle<Toggle>> _toggles;
};

} // namespace qh
