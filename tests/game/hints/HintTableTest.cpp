/*
 * Checks the hint table from its CSV text to the entities the game reads. Some tests load the
 * shipped table through Hint::Entity and look at its rows, its texts and whether the fonts can
 * draw them; others give Hint::Parse small texts to pin its quoting rules and its refusals. The
 * loaded table is shared between tests, so those that depend on a fresh load call Hint::Unload
 * first.
 */
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/save/GameData.h"
#include "game/ui/Hint.h"
#include "game/ui/HintGenerator.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace qh;

namespace {

TEST(HintTableTest, TheShippedTableHasEightyRowsWithTextWhereTheGameReads) {
    Hint::Unload();
    const auto& rows = Hint::Entity().Entities;
    ASSERT_EQ(rows.size(), 80u);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(rows[i].id, i);
    // Rows between the last chain hint and the special rows are covered too, as the loop runs
    // through every index up to LEAVE.
    for (int i = 0; i <= HintGenerator::LEAVE; ++i) {
        EXPECT_FALSE(rows[i].title.empty()) << i;
        EXPECT_FALSE(rows[i].content.empty()) << i;
    }
    HintGenerator g;
    EXPECT_EQ(g.Error(), rows[78]);
    EXPECT_EQ(g.Leave(), rows[79]);
    GameData fresh;
    EXPECT_EQ(g.Generate(fresh), rows[0]);
}

// Every character of the table must be drawable by the interface's font or its fallback.
TEST(HintTableTest, EveryCharacterIsInTheFonts) {
    // TTF_Init runs only if the library is not up yet, and must then return 0.
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
    TTF_Font* main = TTF_OpenFont("/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf", 16);
    TTF_Font* fallback = TTF_OpenFont("/usr/share/fonts/truetype/misaki/misaki_gothic.ttf", 8);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(fallback, nullptr);
    Hint::Unload();
    for (const auto& row : Hint::Entity().Entities) {
        for (const std::string* text : {&row.title, &row.content}) {
            // Decode UTF-8.
            for (size_t i = 0; i < text->size();) {
                // The first byte gives the length and the mask for its payload bits; each further
                // byte adds six bits. For E3 81 82 the length is 3 and the mask 0x0F, leaving 3;
                // then 0xC1, then 0x3042. Well-formed UTF-8 is assumed, as continuation bytes are
                // not checked.
                unsigned char c = (*text)[i];
                int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
                for (int k = 1; k < len; ++k)
                    cp = (cp << 6) | ((*text)[i + k] & 0x3F);
                i += len;
                // A line break is layout and needs no glyph.
                if (cp == '\n')
                    continue;
                EXPECT_TRUE(TTF_GlyphIsProvided32(main, cp) || TTF_GlyphIsProvided32(fallback, cp))
                    << "row " << row.id << " U+" << std::hex << (unsigned)cp;
            }
        }
    }
    TTF_CloseFont(main);
    TTF_CloseFont(fallback);
}

TEST(HintTableTest, CsvFieldsMayHoldCommasQuotesAndLineBreaks) {
    // One text covers a byte order mark, CRLF and LF endings, a comma and a line break inside
    // quotes, doubled quotes standing for one, and a blank line that yields no row.
    auto hint = Hint::Parse("\xEF\xBB\xBFid,title,content\r\n"
                            "0,\"a, b\",\"first line\nsecond \"\"quoted\"\"\"\r\n"
                            "\n"
                            "1,plain,text\n");
    ASSERT_TRUE(hint.has_value());
    ASSERT_EQ(hint->Entities.size(), 2u);
    EXPECT_EQ(hint->Entities[0], (HintEntity{0, "a, b", "first line\nsecond \"quoted\""}));
    EXPECT_EQ(hint->Entities[1], (HintEntity{1, "plain", "text"}));
}

// Each reason is a fragment searched for in the message, so the wording around it may change
// freely.
TEST(HintTableTest, MalformedTablesAreRefusedWithAReason) {
    struct Case {
        const char* csv;
        const char* reason;
    } cases[] = {
        {"", "header"},
        {"number,title,content\n0,a,b\n", "header"},
        {"id,title,content\n0,a\n", "fields"},
        {"id,title,content\n0,a,b,c\n", "fields"},
        {"id,title,content\nx,a,b\n", "number"},
        {"id,title,content\n0,\"a,b\n", "unterminated"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(Hint::Parse(c.csv, &why).has_value()) << c.csv;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.csv << " -> " << why;
    }
}

TEST(HintTableTest, AMissingTableIsLoggedAndEmpty) {
    // Kept to be put back at the end, since the roots are shared with the tests that run after
    // this one.
    auto roots = Resources::Roots();
    auto empty = std::filesystem::temp_directory_path() / "qh-no-hints";
    std::filesystem::create_directories(empty);
    Resources::SetRoots({empty.string()});
    Hint::Unload();
    std::vector<std::string> errors;
    // The sink refers to the local errors vector, so it must be removed before the test returns.
    int sink = Log::AddSink([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error)
            errors.emplace_back(m);
    });
    EXPECT_TRUE(Hint::Entity().Entities.empty());
    HintGenerator g;
    EXPECT_EQ(g.Generate(GameData{}), HintEntity{}) << "no crash without rows";
    Log::RemoveSink(sink);
    Resources::SetRoots(roots);
    // Drops the empty table, so that the next reader loads the real one from the restored roots.
    Hint::Unload();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "MasterData/Hint not found");
}

} // namespace
