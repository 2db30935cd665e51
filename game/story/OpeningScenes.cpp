/*
 * Makes the two opening scenes loadable by tying each stage class to its scene name constant.
 */
#include "game/story/OpeningScenes.h"

#include "game/core/SceneName.h"
#include "game/story/Opening_0.h"
#include "game/story/Opening_1.h"

namespace qh {

void RegisterOpeningScenes(SceneManager& scenes) {
    Stage::RegisterScene<Opening_0>(scenes, SceneName::OPENING_0);
    Stage::RegisterScene<Opening_1>(scenes, SceneName::OPENING_1);
}

} // namespace qh
