#pragma once
#include <string>
#include <string_view>

namespace qh {

class SaveData;

// The JSON layer of the save file: one compact object with "ConfigData", "GameData" (items and
// gold) and "_questDataJson", members in that order. Volumes are written in the fewest digits
// that read back as the same 32-bit float.
class SaveDataJson {
public:
    static std::string Write(const SaveData& data);
    // Members present replace those of `into`; absent (or null) ones keep their values; unknown
    // ones are ignored. Throws SaveFormatError at layer Utf8 or Json.
    static void Read(std::string_view text, SaveData& into);
};

} // namespace qh
