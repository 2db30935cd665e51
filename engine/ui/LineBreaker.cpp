/*
 * Splits text into lines by walking it once and remembering the latest place where a break is
 * allowed. Break asks CanBreakBetween about each neighbouring pair, and when a character no longer
 * fits it ends the line at the remembered place, or right before that character if there is none.
 * Widths come from the caller's advance function, one character at a time.
 */
#include "engine/ui/LineBreaker.h"

namespace qh::LineBreaker {
namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}
bool IsLatin(char32_t c) {
    return c > 0x20 && c < 0x7F;
}

} // namespace

bool IsNoStart(char32_t c) {
    static constexpr std::u32string_view kNoStart =
        U"、。，．・：；？！゛゜ヽヾゝゞ々ー…‥）〕］｝〉》」』】〙〗〟’”"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ～"
        U",.:;!?)]}>%";
    return kNoStart.find(c) != std::u32string_view::npos;
}

bool IsNoEnd(char32_t c) {
    static constexpr std::u32string_view kNoEnd = U"（〔［｛〈《「『【〘〖〝‘“([{<";
    return kNoEnd.find(c) != std::u32string_view::npos;
}

bool CanBreakBetween(char32_t a, char32_t b) {
    if (IsSpace(b))
        return false; // the spaces stay at the end of the line
    // Tested before the punctuation rules, so after a space even a closing mark may start a line.
    if (IsSpace(a))
        return true;
    if (IsNoStart(b) || IsNoEnd(a))
        return false;
    if (IsLatin(a) && IsLatin(b))
        return false;
    return true;
}

std::vector<Line> Break(std::u32string_view text, float maxWidth,
                        const std::function<float(char32_t)>& advance, bool wrap) {
    std::vector<Line> lines;
    auto push = [&](size_t begin, size_t end) {
        // Trailing spaces are trimmed before measuring, so they do not count in the line's width.
        size_t e = end;
        while (e > begin && IsSpace(text[e - 1]))
            --e;
        float w = 0;
        for (size_t k = begin; k < e; ++k)
            w += advance(text[k]);
        lines.push_back({begin, e, w});
    };
    size_t start = 0, i = 0, lastBreak = 0;
    float width = 0;
    while (i < text.size()) {
        char32_t c = text[i];
        if (c == U'\n') {
            push(start, i);
            start = i = i + 1;
            width = 0;
            lastBreak = 0;
            continue;
        }
        if (i > start && CanBreakBetween(text[i - 1], c))
            lastBreak = i;
        float w = advance(c);
        // Spaces never cause a wrap, and i > start keeps at least one character on each line,
        // which guarantees progress. The small margin absorbs rounding in the summed widths.
        if (wrap && i > start && !IsSpace(c) && width + w > maxWidth + 0.01f) {
            // With advance 1 and width 4, "ab cd" overflows at d; the break remembered before c
            // gives "ab" of width 2, then "cd".
            size_t brk = lastBreak > start ? lastBreak : i;
            push(start, brk);
            start = brk;
            while (start < text.size() && IsSpace(text[start]))
                ++start;
            // Goes back to the new line's start, so characters already passed after the break are
            // measured again.
            i = start;
            width = 0;
            lastBreak = 0;
            continue;
        }
        width += w;
        ++i;
    }
    // Runs even when nothing is left, so empty text gives one empty line and a final newline adds
    // one.
    push(start, text.size());
    return lines;
}

} // namespace qh::LineBreaker
