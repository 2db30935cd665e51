#pragma once
#include "game/save/PreferenceStore.h"

#include <string>

namespace qh {

// Booleans on top of the integer preferences, stored as 1 and 0. Progress and settings never go
// here: the save file is their only store.
class PreferencesExtension {
public:
    // True when the stored integer is 1; a missing key reads as defalutValue.
    static bool GetBool(const PreferenceStore& prefs, const std::string& key, bool defalutValue);
    static void SetBool(PreferenceStore& prefs, const std::string& key, bool value);
};

} // namespace qh
