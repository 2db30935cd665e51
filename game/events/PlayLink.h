#pragma once
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "game/input/ControllerManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/UIManager.h"

#include <string>

namespace qh {

// What the play layer asks of the controllers and the HUD, in one place. The controller and
// HUD managers grow their operations step by step; each call here uses the manager's operation
// when the manager offers it and otherwise does the closest safe thing (keyboard axes, nothing
// to show, the item straight into the progress record), so play works at every stage.
namespace PlayLink {

namespace detail {
template <class C>
concept HasAxes = requires(C& c) {
    c.GetHorizontal();
    c.GetVertical();
};
template <class C>
concept HasActive = requires(C& c) {
    c.Active();
    c.Inactive();
};
template <class C>
concept HasInitializePosition = requires(C& c) {
    c.InitializePosition();
};
template <class U>
concept HasHeaderFooter = requires(U& u) {
    u.ShowHeader();
    u.HideHeader();
    u.ShowFooter();
    u.HideFooter();
};
template <class U>
concept HasShow = requires(U& u) {
    u.Show();
};
template <class U>
concept HasItemController = requires(U& u, const std::string& s) {
    u.ItemController()->AddItem(s);
    u.ItemController()->RemoveItem(s);
};

float KeyAxis(const char* negative, const char* positive, const char* negative2, const char* positive2,
              const char* pad);
} // namespace detail

// The controller's two axes, each in [-1, 1].
template <class C = ControllerManager> Vec2 ControllerAxes() {
    if constexpr (detail::HasAxes<C>) {
        if (C* c = C::InstanceOrNull())
            return {c->GetHorizontal(), c->GetVertical()};
        return {};
    } else {
        return {detail::KeyAxis("Left", "Right", "A", "D", "PadX"),
                detail::KeyAxis("Down", "Up", "S", "W", "PadY")};
    }
}

template <class C = ControllerManager> void ShowController() {
    if constexpr (detail::HasActive<C>)
        if (C* c = C::Instance())
            c->Active();
}
template <class C = ControllerManager> void HideController() {
    if constexpr (detail::HasActive<C>)
        if (C* c = C::Instance())
            c->Inactive();
}
template <class C = ControllerManager> void PlaceController() {
    if constexpr (detail::HasInitializePosition<C>)
        if (C* c = C::Instance())
            c->InitializePosition();
}

template <class U = UIManager> void ShowHeaderAndFooter() {
    if constexpr (detail::HasHeaderFooter<U>)
        if (U* u = U::Instance()) {
            u->ShowHeader();
            u->ShowFooter();
        }
}
template <class U = UIManager> void HideHeaderAndFooter() {
    if constexpr (detail::HasHeaderFooter<U>)
        if (U* u = U::Instance()) {
            u->HideHeader();
            u->HideFooter();
        }
}
template <class U = UIManager> void HideFooter() {
    if constexpr (detail::HasHeaderFooter<U>)
        if (U* u = U::Instance())
            u->HideFooter();
}
// Lifts the HUD's footer above the banner and shows the system canvas.
template <class U = UIManager> void PlaceAndShowHud() {
    if constexpr (detail::HasInitializePosition<U>)
        if (U* u = U::Instance())
            u->InitializePosition();
    if constexpr (detail::HasShow<U>)
        if (U* u = U::Instance())
            u->Show();
}

// The item list and the progress record change together; without the HUD's list the record
// still changes, so no item is ever lost.
template <class U = UIManager> void AddItem(const std::string& item) {
    if constexpr (detail::HasItemController<U>) {
        if (U* u = U::InstanceOrNull(); u && u->ItemController()) {
            u->ItemController()->AddItem(item);
            return;
        }
    }
    if (auto* save = SaveDataManager::Instance())
        save->GameData().AddItem(item);
}
template <class U = UIManager> void RemoveItem(const std::string& item) {
    if constexpr (detail::HasItemController<U>) {
        if (U* u = U::InstanceOrNull(); u && u->ItemController()) {
            u->ItemController()->RemoveItem(item);
            return;
        }
    }
    if (auto* save = SaveDataManager::Instance())
        save->GameData().RemoveItem(item);
}

// The search key of keyboards and pads ("Return", "Space", "Z", the pad's A): what the HUD's
// search button is on a desktop, and what advances a line.
bool SearchKeyDown();

} // namespace PlayLink
} // namespace qh
