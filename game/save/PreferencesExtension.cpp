/*
 * Maps booleans to stored integers: true writes 1, and anything but 1, such as 2, reads as false.
 */
#include "game/save/PreferencesExtension.h"

namespace qh {

bool PreferencesExtension::GetBool(const PreferenceStore& prefs, const std::string& key, bool defalutValue) {
    return prefs.GetInt(key, defalutValue ? 1 : 0) == 1;
}

void PreferencesExtension::SetBool(PreferenceStore& prefs, const std::string& key, bool value) {
    prefs.SetInt(key, value ? 1 : 0);
}

} // namespace qh
