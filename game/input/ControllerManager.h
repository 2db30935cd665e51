#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/core/SingletonBehaviour.h"

#include <optional>
#include <string>

namespace qh {

class CanvasGroup;
class GameObject;
class Joystick;
class VirtualPad;

// Owns the three on-screen controllers of the "UI" scene: shows the chosen one while the player
// steers the hero and hides it otherwise, lifts it above the banner or the event mask's bar, and
// gives the player its two axes. On a desktop the keyboard and a gamepad steer too, while a
// controller is shown.
class ControllerManager : public SingletonBehaviour<ControllerManager> {
public:
    enum class Controller { FixedJoystick = 0, FloatingJoystick = 1, VirtualPad = 2 };

    static constexpr float FADE_DURATION = 0.25f;
    // Gap between a controller and the banner or bar below it, in canvas units.
    static constexpr float MARGIN = 10.f;

    Handle<GameObject> _fixedJoystickCanvas;
    Handle<Joystick> _fixedJoystick;
    Handle<CanvasGroup> _fixedJoystickCanvasGroup;
    Handle<GameObject> _floatingJoystickCanvas;
    Handle<Joystick> _floatingJoystick;
    Handle<CanvasGroup> _floatingJoystickCanvasGroup;
    Handle<GameObject> _virtualPadCanvas;
    Handle<qh::VirtualPad> _virtualPad;
    Handle<CanvasGroup> _virtualPadCanvasGroup;

    // Boot: the stored controller choice, then the canvas groups.
    void Initialize();
    int InitializeCount() const { return _initializeCount; }

    // Lifts the fixed joystick and the pad above the banner, or the event mask's bar without one.
    void InitializePosition();
    // The controller's height above the bottom of its canvas: the banner in canvas units, or the
    // bar's height without a banner, plus the margin.
    static float ControllerOffset(float bannerHeightPixels, float referenceHeight, int screenHeightPixels,
                                  float maskFooterHeight);

    float GetHorizontal() const;
    float GetVertical() const;
    Vec2 GetAxes() const;

    // The choice from the settings screen; it shows at the next Active.
    void ChangeController(Controller controller);
    Controller CurrentController() const { return _currentController; }

    void Active();
    void Inactive();
    // Between Active and Inactive.
    bool IsShown() const { return _shown; }

    static const char* NameOf(Controller c);
    static std::optional<Controller> FromName(const std::string& name);

    // The component, canvas object and canvas group of a controller.
    Joystick* JoystickOf(Controller c) const;
    GameObject* CanvasOf(Controller c) const;
    CanvasGroup* CanvasGroupOf(Controller c) const;

private:
    void PlaceAboveBottom(GameObject* canvas, Joystick* controller);
    void KillFade();
    void Hide(Controller c);

    Controller _currentController = Controller::FixedJoystick;
    bool _shown = false;
    TweenPtr _fade;
    int _initializeCount = 0;
};

} // namespace qh
