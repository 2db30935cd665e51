#include "game/save/Base64.h"

#include <openssl/evp.h>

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
    if (bytes.empty())
        return {};
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text, std::string* why) {
    if (text.size() > INT_MAX / 2)
        return Fail(why, "text too long");
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c))
            clean.push_back(c);
    if (clean.size() % 4 != 0)
        return Fail(why, "length is not a multiple of 4");

    std::size_t padding = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        char c = clean[i];
        if (c == '=') {
            // Padding only in the last two places, and nothing but padding after it.
            if (i + 2 < clean.size())
                return Fail(why, "padding inside the text");
            ++padding;
        } else if (padding > 0 || !InAlphabet(c)) {
            return Fail(why, padding > 0 ? "data after padding" : "character outside the alphabet");
        }
    }
    if (clean.empty())
        return std::string();

    std::string out(clean.size() / 4 * 3, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0)
        return Fail(why, "not Base64");
    // The block decoder counts padding as zero bytes; drop them.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

} // namespace qh
