#include "game/save/GameData.h"

#include <algorithm>

namespace qh {

void GameData::Reset() {
    QuestData.Clear();
    ItemData.clear();
    ResetGold();
}

void GameData::RemoveItem(const std::string& key) {
    auto it = std::find(ItemData.begin(), ItemData.end(), key);
    if (it != ItemData.end())
        ItemData.erase(it);
}

int GameData::CheckItemIndex(const std::string& key) const {
    auto it = std::find(ItemData.begin(), ItemData.end(), key);
    return it == ItemData.end() ? -1 : static_cast<int>(it - ItemData.begin());
}

// Gold is a plain 32-bit counter that wraps; do the sum unsigned so the wrap is defined.
void GameData::IncrementGold(std::int32_t value) {
    HaveGold =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(HaveGold) + static_cast<std::uint32_t>(value));
}

void GameData::DecrementGold(std::int32_t value) {
    HaveGold =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(HaveGold) - static_cast<std::uint32_t>(value));
}

} // namespace qh
