#pragma once
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace qh {

struct StyledChar {
    char32_t codepoint;
    Color color;
};

// UTF-8 <-> code points (invalid bytes become U+FFFD) and the markup of the interface's texts:
// <color=#RRGGBB> … </color> (or #RRGGBBAA), nestable. A tag that does not parse stays as text.
namespace RichText {

std::u32string Decode(std::string_view utf8);
std::string Encode(char32_t cp);
std::string Encode(std::u32string_view text);
// The characters with their colours; with markup off every character has the base colour.
std::vector<StyledChar> Parse(std::string_view utf8, Color base, bool markup = true);
// The text without its markup.
std::string StripMarkup(std::string_view utf8);
// "#RRGGBB" or "#RRGGBBAA"; false when the text is neither.
bool ParseHexColor(std::string_view text, Color& out);

} // namespace RichText
} // namespace qh
