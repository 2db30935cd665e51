#include "game/input/DesktopControls.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "game/input/ButtonPresser.h"
#include "game/input/KeyboardFocus.h"

#include <algorithm>

namespace qh {
namespace {

float KeyAxis(std::initializer_list<const char*> negative, std::initializer_list<const char*> positive) {
    float v = 0;
    if (std::any_of(negative.begin(), negative.end(), [](const char* k) { return Input::GetKey(k); }))
        v -= 1;
    if (std::any_of(positive.begin(), positive.end(), [](const char* k) { return Input::GetKey(k); }))
        v += 1;
    return v;
}

// Runs after the host has fed the frame's events and after the interface has seen the pointers.
constexpr int kHookOrder = 10;

} // namespace

Vec2 DesktopControls::Axes() {
    Vec2 keys{KeyAxis({"Left", "A", "Pad:DPadLeft"}, {"Right", "D", "Pad:DPadRight"}),
              KeyAxis({"Down", "S", "Pad:DPadDown"}, {"Up", "W", "Pad:DPadUp"})};
    Vec2 v = keys != Vec2{} ? keys : Vec2{Input::GetAxis("PadX"), Input::GetAxis("PadY")};
    v = {std::clamp(v.x, -1.f, 1.f), std::clamp(v.y, -1.f, 1.f)};
    // Diagonals as long as straight moves, the way a stick reports them.
    return v.Length() > 1.f ? v.Normalized() : v;
}

bool DesktopControls::SearchKeyDown() {
    return Input::GetKeyDown("Return") || Input::GetKeyDown("Space") || Input::GetKeyDown("Keypad Enter") ||
           Input::GetKeyDown("Pad:A");
}

bool DesktopControls::MenuKeyDown() {
    return Input::GetKeyDown("Escape") || Input::GetKeyDown("Pad:Start");
}

void DesktopControls::OnEnable() {
    if (Engine* engine = Engine::Current(); engine && !_hook)
        _hook = engine->AddHook(
            Engine::Phase::Input, [this](float) { Process(); }, kHookOrder);
}

void DesktopControls::OnDisable() {
    RemoveHook();
}
void DesktopControls::OnDestroy() {
    RemoveHook();
}

void DesktopControls::RemoveHook() {
    if (_hook)
        if (Engine* engine = Engine::Current())
            engine->RemoveHook(_hook);
    _hook = 0;
}

bool DesktopControls::ItemKeyDown() {
    return Input::GetKeyDown("I") || Input::GetKeyDown("Tab") || Input::GetKeyDown("Pad:X");
}

bool DesktopControls::HintKeyDown() {
    return Input::GetKeyDown("H") || Input::GetKeyDown("Pad:Y");
}

void DesktopControls::Process() {
    // The HUD's keys while its buttons can be tapped; an open panel covers them, and then its
    // keyboard focus takes the keys.
    auto hud = [](bool key, const char* button) {
        return key && ButtonPresser::Press(button) == ButtonPresser::Result::Pressed;
    };
    bool used = hud(SearchKeyDown(), SEARCH_BUTTON);
    used = hud(MenuKeyDown(), MENU_BUTTON) || used;
    used = hud(ItemKeyDown(), ITEM_BUTTON) || used;
    used = hud(HintKeyDown(), HINT_BUTTON) || used;
    if (KeyboardFocus* focus = KeyboardFocus::Current())
        focus->Process(!used);
}

} // namespace qh
