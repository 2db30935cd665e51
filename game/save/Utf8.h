#pragma once
#include <string_view>

namespace qh {

class Utf8 {
public:
    // Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
    static bool IsValid(std::string_view bytes);
};

} // namespace qh
