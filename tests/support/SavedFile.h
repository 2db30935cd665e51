#pragma once
// The save file as it stands on disk now, read back with the game's own cipher.
#include "game/save/SaveData.h"
#include "game/save/StringEncryptor.h"

#include <fstream>
#include <sstream>

namespace qh::testing {

inline SaveData ReadSaveFile() {
    std::ifstream in(SaveData::GetSaveFilePath(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return SaveData::FromFileText(ss.str(), StringEncryptor());
}

} // namespace qh::testing
