#pragma once
#include "game/save/QuestDictionary.h"

#include <string_view>

namespace qh {

// Reads the quest flags back from a binary object stream. Only the record types a save file
// uses are accepted; class names, "Version" and "HashSize" are not relied on: the flags are the
// "key"/"value" members of the elements of the root object's "KeyValuePairs" array (no such
// member: no flags). Bytes after the end record are ignored. Anything else throws
// SaveFormatError at layer QuestStream.
class QuestStreamReader {
public:
    static QuestDictionary Read(std::string_view bytes);
};

} // namespace qh
