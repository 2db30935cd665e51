// The browser build formats and reads floating-point numbers through qh::compat; the save file
// needs the very same text as the desktop's standard library writes, so both are held side by side.
#include "engine/core/StdCompat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The buffer needs no size check here: the longest shortest form of a double, such as
// -2.2250738585072014e-308, has 24 characters. std::to_chars writes no terminating zero, so the
// string is cut at r.ptr.
template <class T> std::string Std(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T> std::string Compat(T v) {
    char buf[64];
    auto r = qh::compat::ShortestChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

// A float takes only the low 32 bits, so one 64-bit random number can serve both types. memcpy
// copies the representation as it is, which a cast would turn into a numeric conversion.
template <class T> T FromBits(std::uint64_t bits) {
    if constexpr (sizeof(T) == 4) {
        std::uint32_t b = static_cast<std::uint32_t>(bits);
        T v;
        std::memcpy(&v, &b, sizeof v);
        return v;
    } else {
        T v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
}

// Both readers on the same text: the same error, the same end and the same value.
template <class T> void ExpectSameParse(const char* text, std::chars_format fmt) {
    const char* end = text + std::strlen(text);
    // std::from_chars leaves its output alone when it fails. Starting both values at -1 therefore
    // also checks that ParseChars does not write on a failed read.
    T stdValue = -1, compatValue = -1;
    auto s = std::from_chars(text, end, stdValue, fmt);
    auto m = qh::compat::ParseChars(text, end, compatValue, fmt);
    EXPECT_EQ(m.ec, s.ec) << text;
    EXPECT_EQ(m.ptr - text, s.ptr - text) << text;
    // NaN is unequal even to itself, so for "nan(1)" only the error and the end position are
    // compared.
    if (!std::isnan(stdValue))
        EXPECT_EQ(compatValue, stdValue) << text;
}

} // namespace

TEST(StdCompatToChars, WritesWhatTheStandardLibraryWrites) {
    // The save's own values (volumes, rates, positions) and the edges of both forms.
    const double doubles[] = {0.0, -0.0, 1, -1, 0.1, 0.3, 0.7, 1.0 / 3, 30, 60, 100, 1e15, 1e16, 1e21, 1e22,
                              123456789012345680000.0, 1e-5, 1e-6, 1e-7, 0.00012, 5e-324, 1.7976931348623157e308,
                              2.2250738585072014e-308, 1234.5, -0.001, 9007199254740993.0,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    // Text is compared, not numbers, because 0.0 == -0.0 would hide a lost sign.
    for (double d : doubles)
        EXPECT_EQ(Compat(d), Std(d)) << d;
    const float floats[] = {0.f, -0.f, 0.3f, 0.7f, 1.f, 0.05f, 16.f / 3, 540.f, 1e10f, 1e-10f, 3.4028235e38f,
                            1.4e-45f, 1.17549435e-38f, -12.75f, 100000.f, 1234567.f, 12345678.f, 123456789.f};
    // 123456789.f cannot be held exactly and is stored as 123456792; both writers start from that
    // stored value.
    for (float f : floats)
        EXPECT_EQ(Compat(f), Std(f)) << f;
}

TEST(StdCompatToChars, AgreesOnRandomBitPatterns) {
    // The fixed seed gives the same patterns on every run, and the hex bits in a failure message
    // are enough to rebuild the value.
    std::mt19937_64 rng(20);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = rng();
        double d = FromBits<double>(bits);
        float f = FromBits<float>(bits);
        // Random exponents also yield infinities and NaNs, which are skipped. The two checks are
        // separate because the low half may be a finite float when the whole is not a finite
        // double.
        if (std::isfinite(d))
            ASSERT_EQ(Compat(d), Std(d)) << std::hex << bits;
        if (std::isfinite(f))
            ASSERT_EQ(Compat(f), Std(f)) << std::hex << (bits & 0xffffffffu);
    }
}

TEST(StdCompatToChars, RefusesABufferTooShort) {
    char buf[3];
    // "0.125" needs five characters and the buffer has three. As with std::to_chars, the failure
    // is reported with ptr at the end of the buffer.
    auto r = qh::compat::ShortestChars(buf, buf + sizeof buf, 0.125);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

TEST(StdCompatFromChars, ReadsAndStopsWhereTheStandardLibraryDoes) {
    struct Case {
        const char* text;
        std::chars_format fmt;
    };
    using F = std::chars_format;
    // The texts probe where reading stops: "1e" ends after the 1, fixed "1.5e3" ends before the e,
    // and "0x1p3" gives 0 and ends at the x. Scientific "1.5" fails for want of an exponent, a
    // leading plus or space is refused, and "4.9e-324" fits a double but not a float.
    const Case cases[] = {
        {"0.7", F::general},     {"-12.5e3x", F::general}, {"1e", F::general},     {"1e+", F::general},
        {".5", F::general},      {"5.", F::general},       {".", F::general},      {"-", F::general},
        {"+1", F::general},      {" 1", F::general},       {"1e400", F::general},  {"1e-400", F::general},
        {"inf", F::general},     {"-Infinity!", F::general}, {"nan(1)", F::general}, {"1.5e3", F::fixed},
        {"1.5", F::scientific},  {"1.5e3", F::scientific}, {"0x1p3", F::general},  {"1p3", F::hex},
        {"abc", F::general},     {"00012.50", F::fixed},   {"4.9e-324", F::general}, {"", F::general},
    };
    for (const auto& c : cases) {
        ExpectSameParse<double>(c.text, c.fmt);
        ExpectSameParse<float>(c.text, c.fmt);
    }
}

TEST(StdCompatFromChars, ReadsBackEveryWrittenFloat) {
    std::mt19937 rng(7);
    for (int i = 0; i < 5000; ++i) {
        float f = FromBits<float>(rng());
        if (!std::isfinite(f))
            continue;
        std::string text = Compat(f);
        float back = 0;
        // The range ends at text.size(), and the format is left to the default of ParseChars.
        auto r = qh::compat::ParseChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(r.ec, std::errc()) << text;
        ASSERT_EQ(back, f) << text;
    }
}
