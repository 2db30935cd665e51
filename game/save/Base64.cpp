/*
 * Checks Base64 text strictly before the crypto backend decodes it, so the backend gets only the
 * clean, non-empty input it asks for. Each refusal goes through Fail, which fills in the reason if
 * the caller wants one.
 */
#include "game/save/Base64.h"

#include "game/save/CryptoBackend.h"

#include <climits>

namespace qh {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool InAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::optional<std::string> Fail(std::string* why, const char* reason) {
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    return CryptoBackend::EncodeBase64(bytes);
}

std::optional<std::string> Base64::Decode(std::string_view text, std::string* why) {
    if (text.size() > INT_MAX / 2)
        return Fail(why, "text too long");
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c))
            clean.push_back(c);
    // Counted after white space is dropped, so line breaks in the text do not upset the length.
    if (clean.size() % 4 != 0)
        return Fail(why, "length is not a multiple of 4");

    std::size_t padding = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        char c = clean[i];
        // In "QQ==" the first "=" is at index 2, and 2 + 2 is not below 4, so it passes; in "Q==="
        // it is at index 1 and is refused.
        if (c == '=') {
            // Padding only in the last two places, and nothing but padding after it.
            if (i + 2 < clean.size())
                return Fail(why, "padding inside the text");
            ++padding;
        } else if (padding > 0 || !InAlphabet(c)) {
            return Fail(why, padding > 0 ? "data after padding" : "character outside the alphabet");
        }
    }
    // Empty or all-blank text is a success with no bytes, not a failure.
    if (clean.empty())
        return std::string();

    std::optional<std::string> out = CryptoBackend::DecodeBase64(clean);
    if (!out)
        return Fail(why, "not Base64");
    return out;
}

} // namespace qh
