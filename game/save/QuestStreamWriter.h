#pragma once
#include "game/save/QuestDictionary.h"

#include <string>

namespace qh {

// Writes the quest flags as the binary object stream the original runtime's formatter makes for
// a Dictionary<string, bool>, record for record, so that runtime's own reader takes our files:
// header, the dictionary (Version, Comparer, HashSize and, once it has held an entry,
// KeyValuePairs), the comparer, the pair array, the pairs, the end record.
class QuestStreamWriter {
public:
    static std::string Write(const QuestDictionary& quests);
};

} // namespace qh
