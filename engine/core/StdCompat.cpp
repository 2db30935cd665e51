/*
 * Converts floating-point numbers to their shortest text that reads back unchanged, and parses
 * them, with the result types of std::to_chars and std::from_chars but on top of the C library.
 * Writing goes through Shortest, which finds the digits, lays them out in fixed and scientific
 * form and keeps the shorter. Reading goes through Parse, which marks out the number itself with
 * ScanNumber and only then lets strtof or strtod compute the value.
 */
#include "engine/core/StdCompat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace qh::compat {
namespace {

template <class T> T ReadBack(const char* text);
template <> double ReadBack<double>(const char* text) { return std::strtod(text, nullptr); }
template <> float ReadBack<float>(const char* text) { return std::strtof(text, nullptr); }

// With this many significant digits, every float or double survives a round trip through text, so
// the search in ShortestDigits can end here.
template <class T> constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;

// The value's shortest decimal digits (no sign, no point) and the power of ten of the first.
template <class T> void ShortestDigits(T value, std::string& digits, int& exponent) {
    char buf[64];
    // Tries one digit more each time until the text reads back as the same T. Reading back as T
    // matters: 0.1f stops at "1e-01" as a float, whereas its value widened to double would need
    // many more digits.
    for (int precision = 1; precision <= kMaxDigits<T>; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
        if (ReadBack<T>(buf) == value || precision == kMaxDigits<T>)
            break;
    }
    // buf is "d.ddde[+-]xx"
    const char* e = std::strchr(buf, 'e');
    digits.clear();
    for (const char* p = buf; p < e; ++p)
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
    exponent = std::atoi(e + 1);
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string s(1, digits[0]);
    if (digits.size() > 1)
        s += "." + digits.substr(1);
    char exp[8];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return s + exp;
}

// `value` is the magnitude the digits stand for: a whole number in fixed form is written with
// all its exact digits, not the shortest ones padded with zeros.
std::string Fixed(const std::string& digits, int exponent, double value) {
    const int n = static_cast<int>(digits.size());
    if (exponent < 0)
        return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    // No digits remain after the point. For 2^60 the shortest digits are 1152921504606847 with
    // exponent 18, yet this writes 1152921504606846976. The buffer suffices, as the largest double
    // has 309 digits.
    if (exponent >= n - 1) {
        char exact[400];
        std::snprintf(exact, sizeof exact, "%.0f", value);
        return exact;
    }
    // The point falls inside the digits: "125" with exponent 1 gives "12.5".
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
}

template <class T> std::to_chars_result Shortest(char* first, char* last, T value) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        // Negative zero compares equal to zero, so only signbit can tell its sign.
        text = std::signbit(value) ? "-0" : "0";
    } else {
        std::string digits;
        int exponent = 0;
        ShortestDigits(std::fabs(value), digits, exponent);
        std::string fixed = Fixed(digits, exponent, std::fabs(static_cast<double>(value)));
        std::string scientific = Scientific(digits, exponent);
        // A tie goes to the fixed form: 10000 stays as it is because "1e+04" is just as long,
        // while 100000 becomes "1e+05".
        text = (value < 0 ? "-" : "") + (scientific.size() < fixed.size() ? scientific : fixed);
    }
    if (text.size() > static_cast<size_t>(last - first))
        return {last, std::errc::value_too_large};
    // Copies the characters without a terminating null; the returned pointer marks the end.
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool IsDigit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// Case-insensitive match of `word` at p.
bool Matches(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word)
            return false;
    return true;
}

// The end of the longest number of format `fmt` that starts at p, or p when none does.
const char* ScanNumber(const char* p, const char* last, std::chars_format fmt) {
    const bool hex = fmt == std::chars_format::hex;
    const char* start = p;
    size_t mantissaDigits = 0;
    while (p < last && IsDigit(*p, hex))
        ++p, ++mantissaDigits;
    if (p < last && *p == '.') {
        const char* afterPoint = p + 1;
        while (afterPoint < last && IsDigit(*afterPoint, hex))
            ++afterPoint, ++mantissaDigits;
        p = afterPoint;
    }
    if (mantissaDigits == 0)
        return start;
    const bool mayHaveExponent = fmt != std::chars_format::fixed;
    const char mark = hex ? 'p' : 'e';
    // An exponent counts only if it has at least one digit. In "1e+" the number ends after the 1,
    // and the rest is left to the caller.
    if (mayHaveExponent && p < last && (*p | 0x20) == mark) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-'))
            ++q;
        if (q < last && IsDigit(*q, false)) {
            while (q < last && IsDigit(*q, false))
                ++q;
            return q;
        }
    }
    // Scientific alone needs the exponent.
    if (fmt == std::chars_format::scientific)
        return start;
    return p;
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value, std::chars_format fmt) {
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative)
        ++p;
    // Infinity and NaN in any format.
    for (const char* word : {"infinity", "inf", "nan"}) {
        if (!Matches(p, last, word))
            continue;
        const char* end = p + std::strlen(word);
        // Takes in a payload such as "nan(12)", but only with its closing bracket; otherwise the
        // match ends after "nan".
        if (word[0] == 'n' && end < last && *end == '(') {
            const char* q = end + 1;
            while (q < last && (IsDigit(*q, true) || *q == '_' || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z')))
                ++q;
            if (q < last && *q == ')')
                end = q + 1;
        }
        T v = word[0] == 'n' ? std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::infinity();
        value = negative ? -v : v;
        return {end, std::errc()};
    }
    const char* end = ScanNumber(p, last, fmt);
    if (end == p)
        return {first, std::errc::invalid_argument};
    // The copy gives strtod a terminating null and keeps it from reading past the scanned number.
    std::string text(first, end);
    // strtod needs the prefix to read hex, and it belongs after the sign: "-1.8p1" becomes
    // "-0x1.8p1", which is -3.
    if (fmt == std::chars_format::hex)
        text.insert(negative ? 1 : 0, "0x");
    // strtod sets errno on a range error but doesn't reset it on success, so an old value would be
    // mistaken for a new error.
    errno = 0;
    char* stop = nullptr;
    // A float is read by strtof directly, which avoids rounding twice and reports what is out of
    // range for float, such as 1e39.
    T v = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &stop))
                                   : static_cast<T>(std::strtod(text.c_str(), &stop));
    // Subnormal results are values like any other; only what cannot be held at all is refused.
    if (errno == ERANGE && (v == 0 || std::isinf(v)))
        return {end, std::errc::result_out_of_range};
    value = v;
    return {end, std::errc()};
}

} // namespace

std::to_chars_result ShortestChars(char* first, char* last, double value) {
    return Shortest(first, last, value);
}
std::to_chars_result ShortestChars(char* first, char* last, float value) {
    return Shortest(first, last, value);
}
std::from_chars_result ParseChars(const char* first, const char* last, double& value, std::chars_format fmt) {
    return Parse(first, last, value, fmt);
}
std::from_chars_result ParseChars(const char* first, const char* last, float& value, std::chars_format fmt) {
    return Parse(first, last, value, fmt);
}

} // namespace qh::compat
