#pragma once
#include "tools/genart/Character.h"

namespace genart {

struct CatLook {
    Ramp fur;
    Rgba eye;
    Rgba collar; // transparent: no collar
    bool stripes = false;
};

SpriteSheet BuildCatSheet(const CatLook& look);
SpriteSheet BuildChickenSheet();
// The forest monster: a large wolf on 32x32 frames.
SpriteSheet BuildWolfSheet();
// The sick girl asleep in her bed: she never turns, so every state shows the bed.
SpriteSheet BuildSleepGirlSheet();

} // namespace genart
