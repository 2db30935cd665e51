/*
 * Checks how text is cut into lines, and how colour markup and UTF-8 are read, without a font or a
 * screen. The line breaker asks a callback for each character's width, so the tests supply simple
 * widths and expected breaks can be counted by hand. Most wrapping cases go through a helper that
 * decodes a string, breaks it and encodes each line again, which lets them be written as plain
 * strings. The markup tests call the parser directly and look at single characters and their
 * colours.
 */
#include "engine/ui/LineBreaker.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qh {
namespace {

struct WrapCase {
    // Also becomes the test's name suffix, so it must be unique in the table and hold only
    // characters GoogleTest accepts in a name.
    const char* name;
    const char* text;
    float width; // in characters: every character is one unit wide
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

// Lines come back as begin and end positions counted in code points, not bytes, so they are cut
// from the decoded text and only then encoded.
std::vector<std::string> Wrap(const std::string& text, float width, bool wrap = true) {
    std::u32string cps = RichText::Decode(text);
    auto lines = LineBreaker::Break(
        cps, width, [](char32_t) { return 1.f; }, wrap);
    std::vector<std::string> out;
    for (auto& l : lines)
        out.push_back(RichText::Encode(std::u32string_view(cps).substr(l.begin, l.end - l.begin)));
    return out;
}

class WordWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WordWrap, BreaksWhereJapaneseAllows) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(Wrap(c.text, c.width), c.lines);
}

// In "NumbersStayWhole" the first four characters would be 金が12, which splits 120, so the break
// moves back before the 1 and the next line is 120ふ, exactly four wide. "TooLongWordIsCut" has no
// earlier place to break, so it is cut at the width. With a width of 0.5 a line still takes one
// character, otherwise breaking would never get to the end.
INSTANTIATE_TEST_SUITE_P(
    Rules, WordWrap,
    ::testing::Values(
        WrapCase{"AnywhereBetweenKana", "あいうえおかきくけこ", 4, {"あいうえ", "おかきく", "けこ"}},
        // 。 may not start a line: the character before it goes down with it.
        WrapCase{"FullStopNeverStartsALine", "あいう。えお", 3, {"あい", "う。え", "お"}},
        WrapCase{"CommaNeverStartsALine", "ここは、むら", 3, {"ここ", "は、む", "ら"}},
        WrapCase{"SmallKanaStaysWithItsSyllable", "あいうっか", 3, {"あい", "うっか"}},
        WrapCase{"LongVowelMarkStaysBehind", "ハシゴーだ", 3, {"ハシ", "ゴーだ"}},
        WrapCase{"ClosingQuoteNeverStartsALine", "「やあ」と", 3, {"「や", "あ」と"}},
        // 「 may not end a line: it goes down with the word it opens.
        WrapCase{"OpeningQuoteNeverEndsALine", "あい「うえ", 3, {"あい", "「うえ"}},
        WrapCase{"LatinWordsWrapAtSpaces", "abc def ghi", 5, {"abc", "def", "ghi"}},
        WrapCase{"NumbersStayWhole", "金が120ふえた", 4, {"金が", "120ふ", "えた"}},
        WrapCase{"TooLongWordIsCut", "abcdefgh", 3, {"abc", "def", "gh"}},
        WrapCase{"NewlineBreaks", "あい\nう", 10, {"あい", "う"}},
        WrapCase{"EmptyLineKept", "あ\n\nい", 10, {"あ", "", "い"}},
        WrapCase{"FitsExactly", "あいう", 3, {"あいう"}},
        WrapCase{"SpacesAtTheBreakVanish", "ab  cd", 3, {"ab", "cd"}},
        WrapCase{"NarrowerThanOneCharacterStillEnds", "あい", 0.5f, {"あ", "い"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordWrapTest, WithoutWrapOnlyNewlinesBreak) {
    EXPECT_EQ(Wrap("あいうえお\nか", 2, false), (std::vector<std::string>{"あいうえお", "か"}));
}

// With the space half a unit wide, "ab " measures 2.5 and adding c gives 3.5, over the limit of 3,
// so the line breaks there. Its reported width is 2, not 2.5.
TEST(WordWrapTest, LineWidthsLeaveOutTrailingSpaces) {
    std::u32string t = U"ab cd";
    auto lines = LineBreaker::Break(t, 3.f, [](char32_t c) { return c == U' ' ? 0.5f : 1.f; });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 2.f);
    EXPECT_FLOAT_EQ(lines[1].width, 2.f);
}

// Tags yield no characters, so five remain. Six digits keep the base alpha of 0.5; eight digits
// multiply it, here 0.5 * 128 / 255, about 0.25. Each closing tag returns to the enclosing colour:
// え is red again and お has the base colour.
TEST(RichTextTest, ColourMarkupColoursItsSpanAndNests) {
    Color base{1, 1, 1, 0.5f};
    auto chars = RichText::Parse("あ<color=#FF0000>い<color=#00FF0080>う</color>え</color>お", base);
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].color, base);
    EXPECT_EQ(chars[1].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(chars[2].codepoint, U'う');
    EXPECT_FLOAT_EQ(chars[2].color.g, 1.f);
    EXPECT_NEAR(chars[2].color.a, 0.5f * 128 / 255.f, 1e-4);
    EXPECT_EQ(chars[3].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(chars[4].color, base);
}

// An opening tag with a bad colour stays in the text, but the closing tag after it is still
// removed. Quotes around the colour are accepted.
TEST(RichTextTest, MalformedTagsStayAsText) {
    EXPECT_EQ(RichText::StripMarkup("<color=red>a</color>"), "<color=red>a");
    EXPECT_EQ(RichText::StripMarkup("<color=#12345>a"), "<color=#12345>a");
    EXPECT_EQ(RichText::StripMarkup("a < b"), "a < b");
    EXPECT_EQ(RichText::StripMarkup("<color=\"#FFFFFF\">白</color>"), "白");
    auto plain = RichText::Parse("<color=#FF0000>a</color>", Color::White(), false);
    // 15 characters of opening tag, the a, and 8 of closing tag make 24.
    EXPECT_EQ(plain.size(), 24u) << "markup off shows the tags";
}

TEST(RichTextTest, DecodesAndEncodesUtf8) {
    std::string s = "宿のカギ a牙";
    EXPECT_EQ(RichText::Encode(RichText::Decode(s)), s);
    // E3 81 are the first two bytes of a three-byte sequence, which decodes to the replacement
    // character.
    EXPECT_EQ(RichText::Decode("\xE3\x81")[0], U'\uFFFD') << "a cut-off sequence";
}

} // namespace
} // namespace qh
