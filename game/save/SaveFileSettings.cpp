#include "game/save/SaveFileSettings.h"

// A release build passes its own values (CMake QH_SAVE_PASSWORD / QH_SAVE_SALT); without them the
// shipped defaults apply, which every existing save file was written with.
#ifndef QH_SAVE_PASSWORD
#define QH_SAVE_PASSWORD "vendrigoltaspumexic7"
#endif
#ifndef QH_SAVE_SALT
#define QH_SAVE_SALT "mintを常に9ケタを越す"
#endif

namespace qh {

const std::string& SaveFileSettings::Password() {
    static const std::string value = QH_SAVE_PASSWORD;
    return value;
}

const std::string& SaveFileSettings::Salt() {
    static const std::string value = QH_SAVE_SALT;
    return value;
}

} // namespace qh
