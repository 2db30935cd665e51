// Every character the game can show must be in the pixel font, or else in its fallback font.
#include "engine/ui/FontCache.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace qh {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The contents of the string literals of a C++ source, comments and character literals skipped.
std::string StringLiterals(const std::string& src) {
    std::string out;
    for (size_t i = 0; i < src.size(); ++i) {
        char c = src[i];
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            i = src.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            i = src.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            ++i;
        } else if (c == '\'') {
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\')
                    ++i;
        } else if (c == '"') {
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                if (src[i] == '\\' && i + 1 < src.size())
                    ++i; // the escaped character itself
                out += src[i];
            }
            out += '\n';
        }
    }
    return out;
}

struct Shipped {
    std::map<char32_t, std::string> firstSeen; // character -> file
    size_t files = 0;
    void Add(const std::string& text, const std::string& where) {
        for (char32_t cp : RichText::Decode(text))
            if (cp >= 0x80 && cp != 0xFEFF && cp != 0xFFFD)
                firstSeen.emplace(cp, where);
    }
};

Shipped CollectShippedText() {
    Shipped s;
    const fs::path root = QH_SOURCE_DIR;
    const std::set<std::string> contentExt{".yarn", ".csv", ".json", ".tmj", ".tsj", ".txt"};
    if (fs::exists(root / "content"))
        for (auto& e : fs::recursive_directory_iterator(root / "content"))
            if (e.is_regular_file() && contentExt.count(e.path().extension().string())) {
                s.Add(ReadFile(e.path()), fs::relative(e.path(), root).string());
                ++s.files;
            }
    for (auto& e : fs::recursive_directory_iterator(root / "game"))
        if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h")) {
            s.Add(StringLiterals(ReadFile(e.path())), fs::relative(e.path(), root).string());
            ++s.files;
        }
    return s;
}

TEST(GlyphCoverage, StringLiteralScanSkipsCommentsAndKeepsEscapedQuotes) {
    std::string src =
        "// 牙 in a comment\nconst char* a = \"宿の\\\"カギ\"; /* 鋼 */ char q = '\"'; auto b = \"剣\";";
    EXPECT_EQ(StringLiterals(src), "宿の\"カギ\n剣\n");
}

TEST(GlyphCoverage, EveryShippedCharacterHasAGlyph) {
    TTF_Font* main = FontCache::Main(16);
    TTF_Font* fallback = FontCache::Fallback(16);
    ASSERT_NE(main, nullptr) << FontCache::MAIN_FONT;
    ASSERT_NE(fallback, nullptr) << FontCache::FALLBACK_FONT;
    Shipped shipped = CollectShippedText();
    ASSERT_GT(shipped.files, 0u);
    ASSERT_GT(shipped.firstSeen.size(), 100u) << "the game's Japanese text was not found";

    std::string fromFallback, missing;
    for (auto& [cp, where] : shipped.firstSeen) {
        if (FontCache::Provides(main, cp))
            continue;
        char code[16];
        std::snprintf(code, sizeof code, "%04X", (unsigned)cp);
        std::string entry = RichText::Encode(cp) + " (U+" + code + ", " + where + ")\n";
        if (FontCache::Provides(fallback, cp))
            fromFallback += entry;
        else
            missing += entry;
    }
    if (!fromFallback.empty())
        std::cout << "Drawn with the fallback font:\n" << fromFallback;
    ::testing::Test::RecordProperty("fallback_glyphs", fromFallback);
    EXPECT_TRUE(missing.empty()) << "No glyph in either font:\n" << missing;
}

} // namespace
} // namespace qh
