#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace qh {

// The layer of the save file at which reading stopped, outermost first.
enum class SaveLayer { Base64, Decrypt, Utf8, Json, QuestBase64, QuestStream };

// A save file (or one of its layers) that cannot be read. what() is the reason, without secrets.
class SaveFormatError : public std::runtime_error {
public:
    SaveFormatError(SaveLayer layer, const std::string& reason) : std::runtime_error(reason), _layer(layer) {}

    SaveLayer layer() const { return _layer; }
    // "base64", "decrypt", "utf8", "json", "quest-base64" or "quest-stream".
    std::string_view layerName() const { return LayerName(_layer); }
    static std::string_view LayerName(SaveLayer layer);

private:
    SaveLayer _layer;
};

} // namespace qh
