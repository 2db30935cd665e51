#pragma once
// The save file as it stands on disk now, read back with the game's own cipher.
#include "game/save/SaveData.h"
#include "game/save/StringEncryptor.h"

#include "support/FileText.h"

namespace qh::testing {

inline SaveData ReadSaveFile() {
    return SaveData::FromFileText(FileText(SaveData::GetSaveFilePath()), StringEncryptor());
}

} // namespace qh::testing
