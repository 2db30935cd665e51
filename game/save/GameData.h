#pragma once
#include "game/save/QuestDictionary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qh {

// The player's progress: quest flags, carried items (in order of acquisition, duplicates kept)
// and gold. Changes reach the save file only when SaveDataManager saves.
class GameData {
public:
    QuestDictionary QuestData;
    std::vector<std::string> ItemData;
    std::int32_t HaveGold = 0;

    // A new game: no flags, no items, no gold.
    void Reset();

    bool HasCompletedQuest(const std::string& key) const { return QuestData.Get(key); }
    void CompleteQuest(const std::string& key) { QuestData.AddOrReplace(key, true); }

    bool HasItem(const std::string& key) const { return CheckItemIndex(key) >= 0; }
    void AddItem(const std::string& key) { ItemData.push_back(key); }
    // Removes the first equal entry only; the item panel drops the row at CheckItemIndex first.
    void RemoveItem(const std::string& key);
    int CheckItemIndex(const std::string& key) const;

    bool HasGold(std::int32_t value) const { return HaveGold >= value; }
    void IncrementGold(std::int32_t value);
    void DecrementGold(std::int32_t value);
    void ResetGold() { HaveGold = 0; }

    bool operator==(const GameData& other) const = default;
};

} // namespace qh
