#pragma once
#include "game/save/SaveData.h"

#include <string>
#include <string_view>

namespace qh {

// What a save holds, one fact a line, e.g.
//   ConfigData.BgmVolume=0.7 [3F333333]
//   GameData.ItemData[0]=宿のカギ
//   GameData.QuestData[0]=オープニング=true
// Floats carry their IEEE-754 bits so nothing is lost to decimal rounding. Back-slashes and
// control characters inside strings are escaped (\\, \n, \r, \t, \xHH) to keep one fact a line.
class SaveDataFacts {
public:
    static std::string Describe(const SaveData& data);
    // Facts not given keep the defaults of a new record. Throws std::invalid_argument naming the
    // line at fault.
    static SaveData Parse(std::string_view facts);
};

} // namespace qh
