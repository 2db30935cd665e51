/*
 * Starts the camera pan before waiting on the uncovering, so the two overlap; the opening block is
 * a separate, delayed step.
 */
#include "game/story/OpeningStage.h"

#include "game/actors/CameraController.h"

namespace qh {

Routine OpeningStage::PanWhileUncovering(GameObject* stop, float panDuration, float uncoverDuration) {
    if (auto* camera = CameraController::Instance())
        camera->Move(stop, panDuration, Ease::OutSine);
    co_await FadeOut(uncoverDuration);
    // A missing camera counts as arrived, so the wait still ends.
    co_await Until([] {
        auto* camera = CameraController::InstanceOrNull();
        return !camera || !camera->IsMove();
    });
}

Routine OpeningStage::StartOpeningBlock(float delay) {
    co_await Wait(delay);
    FlowchartStart(OPENING, false, true);
}

} // namespace qh
