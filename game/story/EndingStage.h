#pragma once
#include "engine/tween/Ease.h"
#include "game/actors/CameraController.h"
#include "game/story/StoryStage.h"

namespace qh {

// What both ending cut-scenes share: the camera glides along one axis at the scenes' calm speed.
class EndingStage : public StoryStage {
public:
    int CameraSpeed = CameraController::Speed::RELAXED;

protected:
    // The start both scenes share: the stage's start-up, then the bars hidden, since nothing in a
    // cut-scene is for the player to press.
    Routine Prepare();
    // Moves the camera to x (or y) at CameraSpeed with the easing; ends when the camera arrives.
    Routine CameraMoveX(float x, Ease ease);
    Routine CameraMoveY(float y, Ease ease);
};

} // namespace qh
