#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace qh {

class CaveFloorSwitchController;
class SpriteRenderer;

// One of the five floor switches of the children's secret base. The hero's feet stepping on it
// press it and move its colour on by one; leaving it lifts it again. The colour shows as a tint of
// the switch's own sprite, which is drawn white.
class CaveFloorSwitch : public Component {
public:
    // In stepping order: four steps bring a switch back to where it was.
    enum class SwitchColor { NONE = 0, RED = 1, YELLOW = 2, GREEN = 3 };

    static constexpr Color COLOR_NONE{1, 1, 1, 1};
    static constexpr Color COLOR_RED{255 / 255.f, 153 / 255.f, 189 / 255.f, 1};
    static constexpr Color COLOR_YELLOW{245 / 255.f, 181 / 255.f, 50 / 255.f, 1};
    static constexpr Color COLOR_GREEN{149 / 255.f, 214 / 255.f, 161 / 255.f, 1};

    // The colour that solves this switch, from the scene.
    SwitchColor _correctColor = SwitchColor::NONE;

    bool IsCorrect() const { return _switchColor == _correctColor; }
    SwitchColor GetSwitchColor() const { return _switchColor; }

    void Initialize(CaveFloorSwitchController* controller);
    // Tints the sprite; the colour the switch counts as is left alone.
    void ChangeSwitchColor(SwitchColor color);
    // Shows the target colour and counts as it.
    void Complete();

    static Color TintOf(SwitchColor color);
    static SwitchColor Next(SwitchColor color);
    static const char* NameOf(SwitchColor color);
    // "NONE", "RED", "YELLOW" or "GREEN"; nothing for any other text.
    static std::optional<SwitchColor> Parse(const std::string& name);

    void Awake() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void Step();

    Handle<CaveFloorSwitchController> _controller;
    Handle<SpriteRenderer> _spriteRenderer;
    SwitchColor _switchColor = SwitchColor::NONE;
};

} // namespace qh
