#include "game/story/OpeningStage.h"

#include "game/actors/CameraController.h"
#include "game/actors/Npc.h"

namespace qh {

Routine OpeningStage::PanWhileUncovering(GameObject* stop, float panDuration, float uncoverDuration) {
    if (auto* camera = CameraController::Instance())
        camera->Move(stop, panDuration, Ease::OutSine);
    co_await FadeOut(uncoverDuration);
    co_await Until([] {
        auto* camera = CameraController::InstanceOrNull();
        return !camera || !camera->IsMove();
    });
}

Routine OpeningStage::StartOpeningBlock(float delay) {
    co_await Wait(delay);
    FlowchartStart(OPENING, false, true);
}

void OpeningStage::Face(Npc* who, CharacterDirection direction) {
    if (who)
        who->ChangeAnimation(direction, Character::Status::IDLE);
}

void OpeningStage::Emote(Npc* who, OnceEmotions::Type type) {
    if (who)
        if (OnceEmotions* balloons = who->OnceEmotions())
            balloons->Show(type);
}

} // namespace qh
