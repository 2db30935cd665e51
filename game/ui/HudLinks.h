#pragma once
#include "game/audio/AudioManager.h"
#include "game/input/ControllerManager.h"
#include "game/save/SaveDataManager.h"

namespace qh {

// What the HUD's screens ask of the on-screen controllers and the audio. The controller manager
// grows its operations with the input code; each call binds to the operation as soon as the
// class offers it and otherwise does nothing, so the screens work at every stage.
namespace HudLinks {

template <class C = ControllerManager> void ShowController() {
    if constexpr (requires(C & c) { c.Active(); })
        if (C* c = C::Instance())
            c->Active();
}

template <class C = ControllerManager> void HideController() {
    if constexpr (requires(C & c) { c.Inactive(); })
        if (C* c = C::Instance())
            c->Inactive();
}

// The controller in use as its number (0 fixed joystick, 1 floating joystick, 2 virtual pad);
// 0 while the manager cannot tell.
template <class C = ControllerManager> int CurrentController() {
    C* c = C::Instance();
    if (!c)
        return 0;
    if constexpr (requires(C & m) { (int)m.CurrentController(); })
        return (int)c->CurrentController();
    else if constexpr (requires(C & m) { (int)m.CurrentController; })
        return (int)c->CurrentController;
    else
        return 0;
}

// Until the manager can switch controllers, the choice still reaches the settings record, so
// it is saved with the settings.
template <class C = ControllerManager> void ChangeController(int controller) {
    if constexpr (requires(C & m) { m.ChangeController(typename C::Controller{}); }) {
        if (C* c = C::Instance())
            c->ChangeController((typename C::Controller)controller);
    } else {
        static constexpr const char* names[] = {"FixedJoystick", "FloatingJoystick", "VirtualPad"};
        if (controller < 0 || controller > 2)
            return;
        if (auto* save = SaveDataManager::Instance())
            save->ConfigData().SetControllerType(names[controller]);
    }
}

inline void PlaySE(const char* clip) {
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(clip);
}

} // namespace HudLinks
} // namespace qh
