#pragma once
// Short readable names for the cases of parameterised tests: what PrintTo writes is the case's name
// in the test list and in ctest, instead of a dump of its bytes.
#include <ostream>
#include <string_view>

namespace qh::testing {

// A case's text (an expression, a line of dialogue) on one line, cut after `limit` bytes without
// splitting a character.
inline void PrintShort(std::string_view text, std::ostream* os, size_t limit = 32) {
    size_t end = text.size() <= limit ? text.size() : limit;
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    *os << '"';
    for (char c : text.substr(0, end)) {
        if (c == '\n')
            *os << "\\n";
        else if (c == '"')
            *os << "\\\"";
        else
            *os << c;
    }
    *os << (end < text.size() ? "…\"" : "\"");
}

} // namespace qh::testing
