/*
 * Registers the two test stages with the scene manager, each under its class name.
 */
#include "game/stage/TestPlaceScenes.h"

#include "game/stage/TestPlaceA.h"
#include "game/stage/TestPlaceB.h"

namespace qh {

void RegisterTestPlaceScenes(SceneManager& scenes) {
    Stage::RegisterScene<TestPlaceA>(scenes, "TestPlaceA");
    Stage::RegisterScene<TestPlaceB>(scenes, "TestPlaceB");
}

} // namespace qh
