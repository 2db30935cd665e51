/*
 * Judges five floor switches together and passes the solution on to the cave. Awake introduces the
 * controller to each bound switch, and the switches then call back after a step to have the answer
 * checked. One shared flag decides whether steps still count.
 */
#include "game/stage/CaveFloorSwitchController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteSheet.h"
#include "game/stage/Cave.h"
#include "game/stage/CaveFloorSwitch.h"

namespace qh {

void CaveFloorSwitchController::Awake() {
    // Opens the puzzle, so a CompleteTrick that restores a solved cave has to run after this.
    _isBehavior = true;
    for (CaveFloorSwitch* s : Switches())
        if (s)
            s->Initialize(this);
}

std::array<CaveFloorSwitch*, 5> CaveFloorSwitchController::Switches() const {
    return {_upperLeft, _upperRight, _center, _lowerLeft, _lowerRight};
}

bool CaveFloorSwitchController::CheckTheAnswer() const {
    // A switch that is not bound makes the answer wrong, so an incomplete set never counts as
    // solved.
    for (CaveFloorSwitch* s : Switches())
        if (!s || !s->IsCorrect())
            return false;
    return true;
}

void CaveFloorSwitchController::CompleteTrick() {
    _isBehavior = false;
    for (CaveFloorSwitch* s : Switches())
        if (s)
            s->Complete();
}

void CaveFloorSwitchController::InactiveBlock() {
    if (Cave* cave = gameObject()->GetComponent<Cave>())
        cave->InactiveBlockEvent();
}

Sprite CaveFloorSwitchController::LoadImage(const std::string& sheetPath) {
    auto sheet = SpriteSheet::Load(sheetPath);
    if (!sheet || sheet->frameCount == 0)
        return {};
    Sprite image = sheet->Frame(0);
    // The pivot moves to the middle of the frame: a 32 by 16 picture gets (16, 8).
    image.pivot = {image.rect.w / 2.f, image.rect.h / 2.f};
    return image;
}

} // namespace qh
