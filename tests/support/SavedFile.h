#pragma once
// The save file as it stands on disk now, read back with the game's own cipher.
#include "game/save/SaveData.h"
#include "game/save/StringEncryptor.h"

#include "support/FileText.h"

namespace qh::testing {

inline SaveData ReadSaveFile() {
    return SaveData::FromFileText(FileText(SaveData::GetSaveFilePath()), StringEncryptor());
}

// The save file of a game played with its data in `folder`.
inline SaveData ReadSaveFileIn(const std::string& folder) {
    return SaveData::FromFileText(FileText(folder + "/SaveData"), StringEncryptor());
}

} // namespace qh::testing
