#pragma once
#include "game/save/MstItemEntity.h"

#include <vector>

namespace qh {

// The item master table imported from the planning spreadsheet. Nothing in the game reads it:
// items are identified by their ItemName strings alone.
struct MstItems {
    std::vector<MstItemEntity> Entities;
};

} // namespace qh
