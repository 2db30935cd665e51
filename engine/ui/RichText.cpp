/*
 * Turns UTF-8 into coloured code points and back. Parse decodes the whole string first, then scans
 * it with a stack of colours: an opening tag pushes, a closing tag pops, and other characters take
 * the top colour. StripMarkup is the same scan with the colours thrown away.
 */
#include "engine/ui/RichText.h"

namespace qh::RichText {

std::u32string Decode(std::string_view s) {
    std::u32string out;
    // Each pass consumes at least one byte and emits one code point, so the byte count is an upper
    // bound.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = (unsigned char)s[i];
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so decoding picks up again at the next valid lead byte.
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = (unsigned char)s[i + k];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The size of the code point picks one to four bytes: U+20AC takes the three-byte branch and gives
// E2 82 AC.
std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += (char)cp;
    } else if (cp < 0x800) {
        out += (char)(0xC0 | (cp >> 6));
        out += (char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += (char)(0xE0 | (cp >> 12));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    } else {
        out += (char)(0xF0 | (cp >> 18));
        out += (char)(0x80 | ((cp >> 12) & 0x3F));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text)
        out += Encode(c);
    return out;
}

bool ParseHexColor(std::string_view t, Color& out) {
    if (t.size() != 7 && t.size() != 9)
        return false;
    if (t[0] != '#')
        return false;
    // Alpha starts at 255, so the seven-character form is opaque. "#FF8000" gives 255, 128, 0,
    // 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t k = 0; k * 2 + 1 < t.size(); ++k) {
        unsigned byte = 0;
        for (size_t j = 1 + k * 2; j < 3 + k * 2; ++j) {
            char c = t[j];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0)
                return false;
            byte = byte * 16 + (unsigned)d;
        }
        v[k] = byte;
    }
    // Written only after every digit has parsed; on failure the caller's colour is untouched.
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

namespace {

// Length of the tag at text[i] ('<'), with its colour for an opening tag; 0 if none.
size_t MatchTag(std::u32string_view text, size_t i, bool& closing, Color& color) {
    static constexpr std::u32string_view kOpen = U"<color=", kClose = U"</color>";
    if (text.substr(i, kClose.size()) == kClose) {
        closing = true;
        return kClose.size();
    }
    if (text.substr(i, kOpen.size()) != kOpen)
        return 0;
    size_t end = text.find(U'>', i);
    if (end == std::u32string_view::npos)
        return 0;
    // The value may stand in double quotes, which are dropped before parsing.
    std::u32string value(text.substr(i + kOpen.size(), end - i - kOpen.size()));
    if (value.size() >= 2 && value.front() == U'"' && value.back() == U'"')
        value = value.substr(1, value.size() - 2);
    if (!ParseHexColor(Encode(value), color))
        return 0;
    closing = false;
    // The length includes the '>': "<color=#FF0000>" gives 15.
    return end - i + 1;
}

} // namespace

std::vector<StyledChar> Parse(std::string_view utf8, Color base, bool markup) {
    std::u32string text = Decode(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    // The base colour stays at the bottom and is never popped, so back() is valid even after
    // surplus closing tags, which are swallowed without effect.
    std::vector<Color> stack{base};
    for (size_t i = 0; i < text.size();) {
        if (markup && text[i] == U'<') {
            bool closing = false;
            Color c;
            if (size_t n = MatchTag(text, i, closing, c)) {
                if (!closing) {
                    // The markup sets the colour; the base alpha still fades it.
                    c.a *= base.a;
                    stack.push_back(c);
                } else if (stack.size() > 1) {
                    stack.pop_back();
                }
                i += n;
                continue;
            }
        }
        // A '<' that starts no valid tag lands here as an ordinary character, and the scan goes on
        // right after it.
        out.push_back({text[i], stack.back()});
        ++i;
    }
    return out;
}

std::string StripMarkup(std::string_view utf8) {
    std::u32string out;
    for (auto& c : Parse(utf8, Color::White()))
        out.push_back(c.codepoint);
    return Encode(out);
}

} // namespace qh::RichText
