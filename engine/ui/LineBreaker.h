#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace qh {

// Where Japanese text may wrap: between any two characters, except before closing punctuation and
// small kana (they may not start a line), after opening brackets (they may not end one), and
// inside a run of Latin letters and digits, which wraps at spaces like English.
namespace LineBreaker {

struct Line {
    size_t begin = 0, end = 0; // characters [begin, end), trailing spaces and the newline excluded
    float width = 0;
};

bool IsNoStart(char32_t c);
bool IsNoEnd(char32_t c);
bool CanBreakBetween(char32_t before, char32_t after);

// Splits the text into lines no wider than maxWidth (when wrap is set), by the rules above; a
// line always takes at least one character, so a too-narrow width still ends.
std::vector<Line> Break(std::u32string_view text, float maxWidth,
                        const std::function<float(char32_t)>& advance, bool wrap = true);

} // namespace LineBreaker
} // namespace qh
