#include "game/core/SceneRegistry.h"

#include "game/actors/GalleryScene.h"
#include "game/stage/Cave.h"
#include "game/stage/HouseScenes.h"
#include "game/stage/LostForest.h"
#include "game/stage/TestPlaceScenes.h"
#include "game/story/EndingScenes.h"
#include "game/story/LostForestFinal.h"
#include "game/story/OpeningScenes.h"
#include "game/stage/Village.h"

namespace qh {

// Every scene the game can load, by name. Each place registers its own builder.
void SceneRegistry::RegisterAll(SceneManager& scenes) {
    RegisterFixedScenes(scenes);
    RegisterGalleryScene(scenes);
    RegisterHouseScenes(scenes);
    RegisterTestPlaceScenes(scenes);
    RegisterOpeningScenes(scenes);
    RegisterEndingScenes(scenes);
    RegisterVillageScene(scenes);
    RegisterForestScenes(scenes);
    RegisterLostForestFinalScene(scenes);
    RegisterCaveScene(scenes);
}

} // namespace qh
