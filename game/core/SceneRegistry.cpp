#include "game/core/SceneRegistry.h"

#include "game/actors/GalleryScene.h"
#include "game/stage/HouseScenes.h"
#include "game/story/OpeningScenes.h"

namespace qh {

// Every scene the game can load, by name. Each place registers its own builder.
void SceneRegistry::RegisterAll(SceneManager& scenes) {
    RegisterFixedScenes(scenes);
    RegisterGalleryScene(scenes);
    RegisterHouseScenes(scenes);
    RegisterOpeningScenes(scenes);
}

} // namespace qh
