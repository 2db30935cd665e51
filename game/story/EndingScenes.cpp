/*
 * Ties each ending stage class to its scene name, so the scene manager can load it.
 */
#include "game/story/EndingScenes.h"

#include "game/core/SceneName.h"
#include "game/story/Ending_0.h"
#include "game/story/Ending_1.h"

namespace qh {

void RegisterEndingScenes(SceneManager& scenes) {
    Stage::RegisterScene<Ending_0>(scenes, SceneName::ENDING_0);
    Stage::RegisterScene<Ending_1>(scenes, SceneName::ENDING_1);
}

} // namespace qh
