/*
 * Raises the fog in the lost forest's clearings and registers the forest scenes. Dress builds the
 * Smoke component, Bind finds it, and SetUp shows it at full alpha.
 */
#include "game/stage/LostForest.h"

#include "engine/content/MapSceneContext.h"
#include "engine/core/GameObject.h"
#include "game/core/SceneName.h"
#include "game/stage/Forest.h"
#include "game/stage/MapDressing.h"
#include "game/stage/Smoke.h"

namespace qh {

void LostForest::Bind(MapSceneContext& ctx) {
    MapDressing::Dress(ctx);
    ctx.Bind(_smoke, "Smoke", "LostForest");
}

void LostForest::SetUp() {
    if (!_smoke)
        return;
    _smoke->gameObject()->SetActive(true);
    _smoke->SetAlpha(1);
}

void RegisterForestScenes(SceneManager& scenes) {
    Stage::RegisterScene<Forest>(scenes, SceneName::FOREST);
    // One class serves all four clearings; the scene name is what tells them apart.
    for (const char* clearing : {SceneName::LOST_FOREST_1, SceneName::LOST_FOREST_2, SceneName::LOST_FOREST_3,
                                 SceneName::LOST_FOREST_4})
        Stage::RegisterScene<LostForest>(scenes, clearing);
}

} // namespace qh
