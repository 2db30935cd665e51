#pragma once
#include "game/save/MstItemCategory.h"

#include <string>

namespace qh {

// One row of the item master table.
struct MstItemEntity {
    int id = 0;
    std::string name;
    int price = 0;
    bool isNotForSale = false;
    float rate = 0.0f;
    MstItemCategory category = MstItemCategory::Red;
};

} // namespace qh
