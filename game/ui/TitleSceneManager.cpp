#include "game/ui/TitleSceneManager.h"

#include "game/core/GameManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"

namespace qh {

void TitleSceneManager::Start() { StartCoroutine(StartSequence()); }

Routine TitleSceneManager::StartSequence() {
    if (auto* gm = GameManager::Instance()) gm->SetActiveScene(SceneName::TITLE);
    auto* transition = TransitionManager::Instance();
    if (!transition) co_return;
    transition->FadeOutAsync(0.75f);
    co_await Until([transition] { return !transition->IsFade(); });
    _ready = true;
}

} // namespace qh
