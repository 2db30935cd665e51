/*
 * Gives each SaveLayer its fixed short name.
 */
#include "game/save/SaveFormatError.h"

namespace qh {

std::string_view SaveFormatError::LayerName(SaveLayer layer) {
    switch (layer) {
    case SaveLayer::Base64:
        return "base64";
    case SaveLayer::Decrypt:
        return "decrypt";
    case SaveLayer::Utf8:
        return "utf8";
    case SaveLayer::Json:
        return "json";
    case SaveLayer::QuestBase64:
        return "quest-base64";
    case SaveLayer::QuestStream:
        return "quest-stream";
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn about a
    // layer that was added but not named.
    return "unknown";
}

} // namespace qh
