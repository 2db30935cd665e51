/*
 * Provides the start-up shared by the ending cut-scenes and camera glides that a scene can wait
 * for.
 */
#include "game/story/EndingStage.h"

#include "game/events/PlayLink.h"

namespace qh {

Routine EndingStage::Prepare() {
    Handle<EndingStage> self(this);
    co_await WaitDebugModePreparation();
    co_await Initialize();
    if (self)
        PlayLink::HideHeaderAndFooter();
}

Routine EndingStage::CameraMoveX(float x, Ease ease) {
    // Without a camera the routine ends at once, and the waiting scene simply goes on.
    if (auto* camera = CameraController::Instance())
        co_await camera->MoveX(x, CameraSpeed, ease);
}

Routine EndingStage::CameraMoveY(float y, Ease ease) {
    if (auto* camera = CameraController::Instance())
        co_await camera->MoveY(y, CameraSpeed, ease);
}

} // namespace qh
