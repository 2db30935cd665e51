#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace qh {

// Keyboard and gamepad on a desktop: arrows, WASD, the pad's d-pad and left stick steer like the
// on-screen controller; Return, Space or the pad's south button press the HUD's search button;
// Escape or the pad's start button its menu button; I or Tab (pad: west) its item button, H (pad:
// north) its hint button. The buttons are pressed only when a tap at their centre would reach
// them, so a hidden or covered button ignores its key too. While a panel is open its keyboard
// focus takes the keys instead (KeyboardFocus).
class DesktopControls : public Component {
public:
    static constexpr const char* SEARCH_BUTTON = "SearchButton";
    static constexpr const char* MENU_BUTTON = "MenuButton";
    static constexpr const char* ITEM_BUTTON = "ItemButton";
    static constexpr const char* HINT_BUTTON = "HintButton";

    // The steering of keys and pad, each axis in [-1, 1], no longer than 1. Keys win over the
    // stick; opposite keys cancel.
    static Vec2 Axes();
    static bool SearchKeyDown();
    static bool MenuKeyDown();
    static bool ItemKeyDown();
    static bool HintKeyDown();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Presses the buttons whose keys went down this frame (run early in the frame, before the
    // dialogue reads the same keys).
    void Process();

private:
    void RemoveHook();
    int _hook = 0;
};

} // namespace qh
