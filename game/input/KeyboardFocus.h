#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace qh {

class Canvas;
class RectTransform;
class Selectable;

// The keyboard's and the pad's way through the panels: a focus on one of the shown, interactable
// widgets of the top-most panel (the canvas drawn highest that has any), moved with the arrows,
// WASD or the d-pad, pressed with Return, Space, keypad Enter or the pad's south button; sliders
// step with left and right. Escape or the pad's east button presses the panel's close button. A
// widget counts only when a tap at its centre would reach it, so nothing hidden or covered is ever
// focused. When the focused widget goes (its panel closed or covered), the focus returns to the
// last one focused that is offered again, so closing the settings lands on the menu's button that
// opened them. A frame drawn around the focused widget shows it; a touch or click hides the
// frame until the next key.
class KeyboardFocus : public Component {
public:
    static constexpr const char* FRAME_NAME = "FocusFrame";
    enum class Direction { None, Up, Down, Left, Right };

    static KeyboardFocus* Current();
    // The direction key that went down this frame (arrows, WASD, d-pad), or None.
    static Direction DirectionKeyDown();
    static bool PressKeyDown();
    static bool CloseKeyDown();

    // Follows the panels opening and closing and, with `keys`, reads this frame's keys for the
    // top-most one. False when no panel has anything to focus.
    bool Process(bool keys = true);

    // The focusable widgets of the top-most panel in creation order, and that panel's canvas.
    std::vector<Selectable*> Candidates(Canvas** panel = nullptr) const;
    Selectable* Focused() const { return _focused.Get(); }
    bool FrameShown() const;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // Candidates into buffers kept between frames; valid until the next call.
    const std::vector<Selectable*>& CollectCandidates(Canvas** panel) const;
    void Refresh();
    void FocusOn(Selectable* s, Canvas* panel);
    void Move(Direction d, const std::vector<Selectable*>& candidates);
    bool StepSlider(Direction d);
    void Press();
    static bool Typing();
    bool PressClose(const std::vector<Selectable*>& candidates);
    Selectable* DefaultOf(const std::vector<Selectable*>& candidates) const;
    void PlaceFrame();

    Handle<Selectable> _focused;
    Handle<Canvas> _panel;
    std::vector<Handle<Selectable>> _history;
    Handle<RectTransform> _frame;
    bool _keyboardInUse = true;
    bool _wasTyping = false; // a text field had the typing when the last frame ended
    int _hook = 0;
    mutable std::vector<Selectable*> _found, _candidates;
    mutable std::vector<Canvas*> _canvases;
};

} // namespace qh
