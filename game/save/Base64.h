#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace qh {

// Standard alphabet with "=" padding and no line breaks, as both layers of the save file use.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // White space is skipped; anything else outside the alphabet, a length that is not a multiple
    // of four or misplaced padding gives nullopt. `why` receives the reason.
    static std::optional<std::string> Decode(std::string_view text, std::string* why = nullptr);
};

} // namespace qh
