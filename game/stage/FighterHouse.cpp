/*
 * Offers a single conversation; BuildCast furnishes the room entirely from the map's properties.
 */
#include "game/stage/FighterHouse.h"

#include "game/stage/HouseScenes.h"

namespace qh {

void FighterHouse::RegisterOperations() {
    AddOperation("剣士と話す", [this] { 剣士と話す(); });
}

void FighterHouse::Bind(MapSceneContext& ctx) {
    HouseScenes::BuildCast(ctx);
}

} // namespace qh
