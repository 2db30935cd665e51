/*
 * Keeps one of three on-screen controllers current and turns it into two steering axes. Initialize
 * takes over the stored choice and looks up the canvas groups, so the canvas handles must be
 * filled before it runs. Active then fades the current controller in, and Inactive hides all
 * three. GetAxes reads the current controller first and falls back on keys and gamepad while
 * _shown is set. Lookups by enum value let the rest of the code treat the controllers alike; they
 * can give null, which the callers here check.
 */
#include "game/input/ControllerManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/ads/AdMobManager.h"
#include "game/events/EventMaskController.h"
#include "game/input/ControllerType.h"
#include "game/input/DesktopControls.h"
#include "game/input/VirtualPad.h"
#include "game/save/SaveDataManager.h"

namespace qh {

// The fixed joystick shares the final return with values outside the enum, so the result is never
// null and FromName can read it back.
const char* ControllerManager::NameOf(Controller c) {
    switch (c) {
    case Controller::FloatingJoystick:
        return ControllerType::FLOATING_JOYSTICK;
    case Controller::VirtualPad:
        return ControllerType::VIRTUAL_PAD;
    case Controller::FixedJoystick:
        break;
    }
    return ControllerType::FIXED_JOYSTICK;
}

// The match is exact and case-sensitive. Unknown or empty text gives nullopt, which lets
// Initialize keep the choice it already has.
std::optional<ControllerManager::Controller> ControllerManager::FromName(const std::string& name) {
    if (name == ControllerType::FIXED_JOYSTICK)
        return Controller::FixedJoystick;
    if (name == ControllerType::FLOATING_JOYSTICK)
        return Controller::FloatingJoystick;
    if (name == ControllerType::VIRTUAL_PAD)
        return Controller::VirtualPad;
    return std::nullopt;
}

Joystick* ControllerManager::JoystickOf(Controller c) const {
    switch (c) {
    case Controller::FixedJoystick:
        return _fixedJoystick.Get();
    case Controller::FloatingJoystick:
        return _floatingJoystick.Get();
    case Controller::VirtualPad:
        return _virtualPad.Get();
    }
    return nullptr;
}

GameObject* ControllerManager::CanvasOf(Controller c) const {
    switch (c) {
    case Controller::FixedJoystick:
        return _fixedJoystickCanvas.Get();
    case Controller::FloatingJoystick:
        return _floatingJoystickCanvas.Get();
    case Controller::VirtualPad:
        return _virtualPadCanvas.Get();
    }
    return nullptr;
}

CanvasGroup* ControllerManager::CanvasGroupOf(Controller c) const {
    switch (c) {
    case Controller::FixedJoystick:
        return _fixedJoystickCanvasGroup.Get();
    case Controller::FloatingJoystick:
        return _floatingJoystickCanvasGroup.Get();
    case Controller::VirtualPad:
        return _virtualPadCanvasGroup.Get();
    }
    return nullptr;
}

void ControllerManager::Initialize() {
    ++_initializeCount;
    // Without a save manager, or with a name FromName rejects, _currentController keeps its value,
    // the fixed joystick by default.
    if (auto* save = SaveDataManager::Instance())
        if (auto c = FromName(save->ConfigData().ControllerType))
            _currentController = *c;
    // A missing canvas, or one without a group, yields null; Active then shows the controller
    // without a fade and Hide only deactivates it.
    auto group = [](const Handle<GameObject>& canvas) {
        return canvas ? canvas->GetComponent<CanvasGroup>() : nullptr;
    };
    _fixedJoystickCanvasGroup.Reset(group(_fixedJoystickCanvas));
    _floatingJoystickCanvasGroup.Reset(group(_floatingJoystickCanvas));
    _virtualPadCanvasGroup.Reset(group(_virtualPadCanvas));
}

// A 150 pixel banner on a 2400 pixel screen with reference height 1920 gives 150 * 1920 / 2400 =
// 120, plus the margin 130. Without a banner, a bar of 80 gives 90, as its height is not scaled.
float ControllerManager::ControllerOffset(float bannerHeightPixels, float referenceHeight,
                                          int screenHeightPixels, float maskFooterHeight) {
    float offset = maskFooterHeight;
    // The height test keeps a screen of height zero from causing a division by zero; the bar's
    // height is used then.
    if (bannerHeightPixels != 0 && screenHeightPixels > 0)
        offset = bannerHeightPixels * referenceHeight / (float)screenHeightPixels;
    return offset + MARGIN;
}

void ControllerManager::InitializePosition() {
    PlaceAboveBottom(_fixedJoystickCanvas.Get(), _fixedJoystick.Get());
    PlaceAboveBottom(_virtualPadCanvas.Get(), _virtualPad.Get());
}

void ControllerManager::PlaceAboveBottom(GameObject* canvasObject, Joystick* controller) {
    if (!controller)
        return;
    auto* rt = controller->gameObject()->GetComponent<RectTransform>();
    if (!rt)
        return;
    // Without a canvas object the controller's own canvas supplies the reference height, and
    // without a canvas at all 1920 stands in.
    Canvas* canvas = canvasObject ? Canvas::Of(canvasObject) : Canvas::Of(controller->gameObject());
    float reference = canvas ? canvas->referenceResolution.y : 1920.f;
    auto* ads = AdMobManager::InstanceOrNull();
    float banner = ads ? ads->GetBannerHeight() : 0.f;
    float mask = 0.f;
    if (banner == 0)
        if (auto* m = EventMaskController::Find())
            mask = m->Height();
    // The position is assigned, not added to, so repeated calls do not pile up. It also sets x to
    // 0, and a banner that changes height later needs another call.
    rt->anchoredPosition = {0, ControllerOffset(banner, reference, Screen::height(), mask)};
}

Vec2 ControllerManager::GetAxes() const {
    // A non-zero touch direction wins outright. It is never summed with the desktop axes, so using
    // both at once does not steer harder.
    if (Joystick* j = JoystickOf(_currentController)) {
        Vec2 touch = j->Direction();
        if (touch != Vec2{})
            return touch;
    }
    // The desktop's keys and pad steer only while a controller is offered, like a thumb.
    return _shown ? DesktopControls::Axes() : Vec2{};
}

float ControllerManager::GetHorizontal() const {
    return GetAxes().x;
}
float ControllerManager::GetVertical() const {
    return GetAxes().y;
}

// Shows and hides nothing itself, yet GetAxes reads the new controller from this moment. Without a
// save manager the choice still holds in this object.
void ControllerManager::ChangeController(Controller controller) {
    _currentController = controller;
    if (auto* save = SaveDataManager::Instance())
        save->ConfigData().SetControllerType(NameOf(controller));
}

// Dropping the pointer after the kill makes a second call harmless.
void ControllerManager::KillFade() {
    if (_fade)
        _fade->Kill();
    _fade.reset();
}

void ControllerManager::Active() {
    _shown = true;
    // A choice changed while a controller was on screen would otherwise leave two of them up.
    for (Controller c : {Controller::FixedJoystick, Controller::FloatingJoystick, Controller::VirtualPad})
        if (c != _currentController)
            Hide(c);
    Joystick* j = JoystickOf(_currentController);
    if (j) {
        j->gameObject()->SetActive(true);
        j->InitializeHandlePosition();
        if (_currentController == Controller::FloatingJoystick)
            j->HideBackground();
    }
    CanvasGroup* group = CanvasGroupOf(_currentController);
    // Without a group the controller is already visible through SetActive, so only the fade is
    // skipped.
    if (!group)
        return;
    group->blocksRaycasts = true;
    // Two fades running together would both write the same alpha.
    KillFade();
    // The tween's callbacks can run after the group is destroyed; a handle then tests as null,
    // where a raw pointer would dangle.
    Handle<CanvasGroup> held(group);
    // The fade starts from the present alpha: 0 after Hide, or perhaps 0.4 when Active is called
    // again midway, so nothing jumps. Either way it takes the full FADE_DURATION.
    _fade = Tweens::Float([held] { return held ? held->alpha : 1.f; },
                          [held](float a) {
                              if (CanvasGroup* g = held.Get())
                                  g->alpha = a;
                          },
                          1.f, FADE_DURATION);
    if (_fade)
        _fade->SetEase(Ease::Linear).SetTarget(group->LifeToken());
}

void ControllerManager::Inactive() {
    _shown = false;
    // A fade-in still running would bring the controller back.
    KillFade();
    for (Controller c : {Controller::FixedJoystick, Controller::FloatingJoystick, Controller::VirtualPad})
        if (c != _currentController)
            Hide(c);
    Hide(_currentController);
}

// Does not stop a running fade, so a caller hiding the fading controller must call KillFade first,
// as Inactive does. The joystick and the group are handled separately because either may be
// missing.
void ControllerManager::Hide(Controller c) {
    Joystick* j = JoystickOf(c);
    if (j)
        j->gameObject()->SetActive(false);
    if (CanvasGroup* group = CanvasGroupOf(c)) {
        // Zero is also where the next fade-in begins.
        group->alpha = 0.f;
        group->blocksRaycasts = false;
    }
    if (j)
        j->InitializeHandlePosition();
}

} // namespace qh
