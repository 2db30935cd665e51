// Every character the game can show must be in the pixel font, or else in its fallback font.
#include "engine/ui/FontCache.h"
#include "engine/ui/RichText.h"

#include <SDL.h>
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

// Binary mode keeps the bytes as they are in the file, which the UTF-8 decoding relies on. A file
// that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The contents of the string literals of a C++ source, comments and character literals skipped.
std::string StringLiterals(const std::string& src) {
    std::string out;
    // One pass over the source. Comments are recognised before quotes, so a quote inside a comment
    // opens nothing. Each branch leaves i on the last character it used, and the loop's own step
    // moves past it.
    for (size_t i = 0; i < src.size(); ++i) {
        char c = src[i];
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            i = src.find('\n', i);
            // Without the break, the loop's step would wrap npos round to 0 and the scan would
            // begin again.
            if (i == std::string::npos)
                break;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            i = src.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            // The search returns the place of the asterisk, so this moves on to the closing slash.
            ++i;
        } else if (c == '\'') {
            // Skipped as a whole, since a character literal holding a double quote would otherwise
            // open a string.
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\')
                    ++i;
        } else if (c == '"') {
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                if (src[i] == '\\' && i + 1 < src.size())
                    ++i; // the escaped character itself
                // Only the backslash of an escape is dropped: \" leaves a quote and \n leaves the
                // letter n, which does no harm as Add() ignores ASCII.
                out += src[i];
            }
            // Ends each literal with a line break, so that neighbours do not run together.
            out += '\n';
        }
    }
    return out;
}

struct Shipped {
    std::map<char32_t, std::string> firstSeen; // character -> file
    size_t files = 0;
    // ASCII, the byte order mark and the replacement character are left out. emplace() keeps an
    // existing entry, so a character stays tied to the file where it was first met.
    void Add(const std::string& text, const std::string& where) {
        for (char32_t cp : RichText::Decode(text))
            if (cp >= 0x80 && cp != 0xFEFF && cp != 0xFFFD)
                firstSeen.emplace(cp, where);
    }
};

Shipped CollectShippedText() {
    Shipped s;
    const fs::path root = QH_SOURCE_DIR;
    // Content files are read whole, so their keys and notes count as text too; from the game's
    // sources only the string literals are taken.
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
    // 牙 and 鋼 stand in comments and must vanish. The quote in the character literal must not open
    // a string, or 剣 would be read as lying outside one.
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
    // Guards against an empty pass: with no text collected, nothing could be missing and the test
    // would succeed without checking anything.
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
    // Use of the fallback font is only reported; a character that neither font has fails the test.
    if (!fromFallback.empty())
        std::cout << "Drawn with the fallback font:\n" << fromFallback;
    ::testing::Test::RecordProperty("fallback_glyphs", fromFallback);
    EXPECT_TRUE(missing.empty()) << "No glyph in either font:\n" << missing;
}

// A stroke two pixels thick: two neighbouring lit columns (or rows) four pixels long with unlit
// pixels on both sides, where the pixel font draws every stroke one dot wide.
bool HasTwoPixelStroke(TTF_Font* font, char32_t cp) {
    SDL_Surface* glyph = TTF_RenderGlyph32_Solid(font, (Uint32)cp, SDL_Color{255, 255, 255, 255});
    if (!glyph)
        return false;
    // Converted so that each pixel is one 32-bit value with its alpha in the top byte, which is
    // what lit() reads.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyph);
    if (!argb)
        return false;
    auto lit = [argb](int x, int y) {
        // Anything outside the surface counts as unlit, so a stroke along the glyph's edge can
        // still be found. The pitch is in bytes, hence the division by 4.
        return x >= 0 && y >= 0 && x < argb->w && y < argb->h &&
               (static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] >> 24) > 128;
    };
    bool thick = false;
    for (int y = 0; y < argb->h && !thick; ++y)
        for (int x = 0; x < argb->w && !thick; ++x) {
            bool column = true, row = true;
            for (int k = 0; k < 4; ++k) {
                // For x = 3 this wants columns 3 and 4 lit and columns 2 and 5 dark, in four rows
                // running down from y. The dark sides keep larger filled areas from counting as
                // strokes. The row test is the same turned on its side.
                column = column && lit(x, y + k) && lit(x + 1, y + k) && !lit(x - 1, y + k) && !lit(x + 2, y + k);
                row = row && lit(x + k, y) && lit(x + k, y + 1) && !lit(x + k, y - 1) && !lit(x + k, y + 2);
            }
            thick = column || row;
        }
    // Freed only after the scan, because lit() reads from this surface.
    SDL_FreeSurface(argb);
    return thick;
}

TEST(GlyphWeight, EveryShippedGlyphOfThePixelFontHasOneDotStrokes) {
    TTF_Font* main = FontCache::Main(16);
    ASSERT_NE(main, nullptr) << FontCache::MAIN_FONT;
    // Drawn with a two-dot bar or box in the font itself, at every resolution.
    const std::u32string designedSo = U"オ案漬試警";
    Shipped shipped = CollectShippedText();
    std::string thick;
    size_t checked = 0;
    for (auto& [cp, where] : shipped.firstSeen) {
        if (!FontCache::Provides(main, cp) || designedSo.find(cp) != std::u32string::npos)
            continue;
        // Counts only the glyphs really examined, so the check after the loop fails if nearly all
        // were skipped.
        ++checked;
        if (HasTwoPixelStroke(main, cp))
            thick += RichText::Encode(cp) + " (" + where + ")\n";
    }
    EXPECT_GT(checked, 100u);
    EXPECT_TRUE(thick.empty()) << "Drawn with a two-pixel stroke at 16 px:\n" << thick;
}

} // namespace
} // namespace qh
