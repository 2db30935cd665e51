/*
 * Turns steps onto a floor plate into a cycling colour. When the hero enters the trigger, Step
 * advances the colour and shows it, and then the controller is asked whether the whole puzzle is
 * solved. The colour a switch counts as and the tint it shows are separate, and Step and Complete
 * change both together. Nothing reacts until the controller has introduced itself through
 * Initialize.
 */
#include "game/stage/CaveFloorSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Player.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/stage/CaveFloorSwitchController.h"

namespace qh {

// Looks up the renderer and starts from NONE. Run after Complete, this would undo the solved
// colour.
void CaveFloorSwitch::Awake() {
    _spriteRenderer.Reset(gameObject()->GetComponent<SpriteRenderer>());
    _switchColor = SwitchColor::NONE;
}

void CaveFloorSwitch::Initialize(CaveFloorSwitchController* controller) {
    _controller.Reset(controller);
}

Color CaveFloorSwitch::TintOf(SwitchColor color) {
    switch (color) {
    case SwitchColor::RED:
        return COLOR_RED;
    case SwitchColor::YELLOW:
        return COLOR_YELLOW;
    case SwitchColor::GREEN:
        return COLOR_GREEN;
    default:
        return COLOR_NONE;
    }
}

CaveFloorSwitch::SwitchColor CaveFloorSwitch::Next(SwitchColor color) {
    // The modulo closes the circle: GREEN is 3, and (3 + 1) % 4 gives 0, which is NONE. The 4 is
    // the number of colours and must grow with the enum.
    return (SwitchColor)(((int)color + 1) % 4);
}

const char* CaveFloorSwitch::NameOf(SwitchColor color) {
    // Indexed by the enum's value, so the order here must match the order of the enum.
    static const char* const names[] = {"NONE", "RED", "YELLOW", "GREEN"};
    return names[(int)color];
}

std::optional<CaveFloorSwitch::SwitchColor> CaveFloorSwitch::Parse(const std::string& name) {
    // Searches the table NameOf uses, so reading and printing cannot drift apart. The match is
    // exact: "YELLOW" gives 2, while "yellow" gives nothing.
    for (int i = 0; i < 4; ++i)
        if (name == NameOf((SwitchColor)i))
            return (SwitchColor)i;
    return std::nullopt;
}

void CaveFloorSwitch::ChangeSwitchColor(SwitchColor color) {
    if (SpriteRenderer* sprite = _spriteRenderer.Get())
        sprite->color = TintOf(color);
}

void CaveFloorSwitch::Complete() {
    _switchColor = _correctColor;
    ChangeSwitchColor(_switchColor);
}

// Only the hero's own body presses a switch, not the zones he reaches out with.
void CaveFloorSwitch::OnTriggerEnter(Collider* other) {
    CaveFloorSwitchController* controller = _controller.Get();
    if (!controller || !controller->IsBehavior() || !other || !other->CompareTag(Player::TAG))
        return;
    Step();
    // Checked after the step, so the new colour counts. CompleteTrick comes first because it stops
    // the switches from reacting before InactiveBlock records the quest and starts the dialogue.
    if (controller->CheckTheAnswer()) {
        controller->CompleteTrick();
        controller->InactiveBlock();
    }
}

// Relies on OnTriggerEnter having checked the controller. A switch at NONE with GREEN as its
// target is right after three steps; a fourth takes it past, and three more are needed.
void CaveFloorSwitch::Step() {
    if (SpriteRenderer* sprite = _spriteRenderer.Get())
        sprite->sprite = _controller->GetPressedImage();
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(AUDIO::SE_SYSTEM_SWITCH);
    _switchColor = Next(_switchColor);
    ChangeSwitchColor(_switchColor);
    Trace::Event("floor_switch", {{"name", gameObject()->name()}, {"color", NameOf(_switchColor)}});
}

// Whoever steps off, and solved or not, the switch comes up again; its colour stays.
void CaveFloorSwitch::OnTriggerExit(Collider*) {
    CaveFloorSwitchController* controller = _controller.Get();
    SpriteRenderer* sprite = _spriteRenderer.Get();
    if (controller && sprite)
        sprite->sprite = controller->GetNotPressedImage();
}

} // namespace qh
