// Hostile and broken inputs for every reader of outside files: each is refused with a message a
// content author can act on (file and place), quickly and without a crash under the sanitizers.
#include "app/ScriptedInput.h"
#include "engine/content/MapError.h"
#include "engine/content/TiledMap.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/dialogue/YarnParser.h"
#include "engine/ui/UILayout.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFormatError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace qh {
namespace {

// n must not be negative: in the size calculation it would turn into a huge unsigned number and
// reserve would throw.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Nested("(", "true", ")", 2) gives "((true))". The closers are simply repeated, so one string has
// to close one whole level.
std::string Nested(const std::string& open, const std::string& middle, const std::string& close, int n) {
    return Repeat(open, n) + middle + Repeat(close, n);
}

// --- dialogue ---

struct DialogueCase {
    const char* name;
    // A function rather than a string, so the large inputs are built when their test runs and not
    // while the tests are being registered.
    std::function<std::string()> source;
    const char* message;
};

// The test framework finds this by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const DialogueCase& c, std::ostream* os) {
    *os << c.name;
}

// Wraps the body as a single dialogue node. The body has to end in a newline, or the closing ===
// would not stand on a line of its own.
std::string Node(const std::string& body) {
    return "title: Deep\n---\n" + body + "===\n";
}

// Each option is indented four spaces more than the one before, which makes it a child of that
// option. For n = 2 the lines are indented 0, 4 and 8 spaces, the last being plain text inside the
// innermost option.
std::string DeepOptions(int n) {
    std::string body;
    for (int i = 0; i < n; ++i)
        body += std::string(i * 4, ' ') + "-> choice " + std::to_string(i) + "\n";
    return body + std::string(n * 4, ' ') + "end\n";
}

class HostileDialogue : public ::testing::TestWithParam<DialogueCase> {};

TEST_P(HostileDialogue, IsRefusedWithItsLineAndReason) {
    // The parser hands back its errors in the result instead of throwing, so a failed parse is
    // checked through Ok() and the list.
    auto result = dialogue::YarnParser::Parse(GetParam().source(), "deep.yarn");
    ASSERT_FALSE(result.Ok());
    // Stops here if the list is empty, because the checks below read its first element.
    ASSERT_FALSE(result.errors.empty());
    // rfind with start 0 can match only at the beginning, so this asks whether the message starts
    // with the file name.
    EXPECT_EQ(result.errors.front().rfind("deep.yarn:", 0), 0u) << result.errors.front();
    EXPECT_NE(result.errors.front().find(GetParam().message), std::string::npos) << result.errors.front();
    // One message for one fault, not one per nested level.
    EXPECT_LT(result.errors.size(), 5u);
}

// Depth and length are separate limits, and the cases take them one at a time: 10000 parentheses
// are stopped by length, 100 are short enough to reach the depth check, and the long sum has no
// nesting at all. The last argument turns each name into part of the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Nesting, HostileDialogue,
    ::testing::Values(
        DialogueCase{"IfTenThousandDeep",
                     [] { return Node(Nested("<<if true>>\n", "line\n", "<<endif>>\n", 10000)); },
                     "nest deeper than 64 levels"},
        DialogueCase{"OptionsThousandDeep", [] { return Node(DeepOptions(1000)); },
                     "nest deeper than 64 levels"},
        DialogueCase{"ParenthesesInACondition",
                     [] { return Node("<<if " + Nested("(", "true", ")", 10000) + ">>\nx\n<<endif>>\n"); },
                     "expression longer than"},
        DialogueCase{"ParenthesesWithinTheLengthLimit",
                     [] { return Node("<<if " + Nested("(", "true", ")", 100) + ">>\nx\n<<endif>>\n"); },
                     "expression nests deeper than 64"},
        DialogueCase{"NotNotNot", [] { return Node("<<if " + Repeat("!", 200) + "true>>\nx\n<<endif>>\n"); },
                     "expression nests deeper than 64"},
        DialogueCase{"AnEndlessSum",
                     [] { return Node("<<declare $x = 0>>\n<<set $x = 1" + Repeat(" + 1", 100000) + ">>\n"); },
                     "expression longer than"}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of the limit: 60 levels stay under 64, so a limit set too low would show up here.
TEST(HostileDialogueLimits, NestingWithinTheLimitStillParses) {
    auto result = dialogue::YarnParser::Parse(Node(Nested("<<if true>>\n", "line\n", "<<endif>>\n", 60)), "ok.yarn");
    EXPECT_TRUE(result.Ok()) << (result.errors.empty() ? "" : result.errors.front());
}

// --- maps ---

struct MapCase {
    const char* name;
    std::function<std::string()> text;
    const char* message;
};

void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a map around the given layers, which are comma-separated JSON objects or nothing at all.
// The size argument replaces the width and height members as raw text, so a case can put in
// numbers that no integer parameter could carry.
std::string Map(const std::string& layers, const std::string& size = R"("width":2,"height":2)") {
    return R"({"type":"map","orientation":"orthogonal",)" + size +
           R"(,"tilewidth":16,"tileheight":16,"tilesets":[],"layers":[)" + layers + "]}";
}

// The data is the raw text of a JSON array; a complete 2x2 layer needs four ids.
std::string TileLayer(const std::string& data) {
    return R"({"type":"tilelayer","name":"Ground","id":1,"width":2,"height":2,"data":)" + data + "}";
}

class HostileMap : public ::testing::TestWithParam<MapCase> {};

// The map reader reports by throwing. FAIL leaves the test when nothing was thrown, and an
// exception of another type is not caught here, so it fails the test as well.
TEST_P(HostileMap, IsRefusedNamingTheFileAndThePlace) {
    try {
        TiledMap::Parse(GetParam().text(), "scenes/Hostile.tmj");
        FAIL() << "accepted";
    } catch (const MapError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("scenes/Hostile.tmj"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

// The cases run from structure to single values: nesting, sizes, tile ids, wrong types and cut-off
// text. Huge numbers such as 1e40 are valid JSON, so the reader has to check the range itself
// before converting them to an integer.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileMap,
    ::testing::Values(
        MapCase{"GroupLayersTenThousandDeep",
                [] { return Map(Nested(R"({"type":"group","name":"g","layers":[)", "", "]}", 10000)); },
                "nesting deeper than 64 levels"},
        MapCase{"NestedPropertyValue",
                [] {
                    // The depth sits inside a property's value here, not in the layers, so a limit
                    // that only counted group layers would miss it.
                    return Map(R"({"type":"objectgroup","name":"Objects","properties":[{"name":"p","type":"class","value":)" +
                               Nested(R"({"a":)", "1", "}", 5000) + "}]}");
                },
                "nesting deeper than 64 levels"},
        MapCase{"WidthOf1e40", [] { return Map("", R"("width":1e40,"height":2)"); },
                "\"width\" is not a whole number"},
        MapCase{"NegativeLayerHeight",
                [] { return Map(R"({"type":"tilelayer","name":"Ground","width":2,"height":-9,"data":[1]})"); },
                "layer 'Ground': negative size 2x-9"},
        MapCase{"GidOf1e300", [] { return Map(TileLayer("[1,1,1e300,1]")); }, "a tile id is not a whole number"},
        MapCase{"NegativeGid", [] { return Map(TileLayer("[1,-1,1,1]")); }, "a tile id is not a whole number"},
        MapCase{"TooFewTiles", [] { return Map(TileLayer("[1]")); }, "1 tiles for a 2x2 layer"},
        MapCase{"LayerNameIsANumber", [] { return Map(R"({"type":"objectgroup","name":5})"); },
                "/layers/0: a value has the wrong type"},
        MapCase{"ObjectXIsText",
                [] { return Map(R"({"type":"objectgroup","name":"Objects","objects":[{"id":1,"x":"left"}]})"); },
                "\"x\" is not a number"},
        MapCase{"PropertyIntOf1e300",
                [] {
                    // 1e300 is whole as a number but far beyond what 32 bits hold, so being whole
                    // is not enough to pass.
                    return Map(R"({"type":"objectgroup","name":"Objects","properties":[{"name":"n","type":"int","value":1e300}]})");
                },
                "not a whole number in the 32-bit range"},
        MapCase{"TruncatedHalfWay", [] { auto m = Map(TileLayer("[1,1,1,1]")); return m.substr(0, m.size() / 2); },
                "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- interface layouts ---

class HostileLayout : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        // The scene starts empty; the layouts under test put their objects into it.
        engine->scenes().RegisterBuilder("Layout", [](Scene&) {});
        scene = engine->scenes().LoadSceneNow("Layout");
    }
    // The text has to be valid JSON, since it is parsed before the layout reader sees it. Faults
    // in the layout's content are then collected in errors() while building goes on.
    std::unique_ptr<UILayout> Build(const std::string& text) {
        return UILayout::FromJson(UILayout::Json::parse(text), *scene, nullptr, "ui/Hostile.json");
    }
    // Both the wanted words and the file name must be in the same message, so a message without
    // its file does not count.
    static bool HasError(const UILayout& layout, const std::string& part) {
        for (auto& e : layout.errors())
            if (e.find(part) != std::string::npos && e.find("ui/Hostile.json") != std::string::npos)
                return true;
        return false;
    }
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};

TEST_F(HostileLayout, AStyleNamingItselfIsReportedAndTheObjectStillBuilt) {
    auto layout = Build(R"({"styles":{"a":{"style":"b","Image":{}},"b":{"style":["a"]}},
                            "objects":[{"name":"Root","style":"a"},{"name":"Next"}]})");
    // Following a leads to b, and b leads back to a; the message lists the styles passed on the
    // way.
    EXPECT_TRUE(HasError(*layout, "style 'a' names itself (through a > b)"));
    EXPECT_NE(layout->Find("Root"), nullptr);
    EXPECT_NE(layout->Find("Next"), nullptr);
}

TEST_F(HostileLayout, StylesNamingEachOtherTwiceAtEveryLevelResolveOnce) {
    // Each level names the next twice: expanded naively this is 2^40 merges.
    std::string styles;
    for (int i = 0; i < 40; ++i)
        styles += "\"s" + std::to_string(i) + "\":{\"style\":[\"s" + std::to_string(i + 1) + "\",\"s" +
                  std::to_string(i + 1) + "\"]},";
    // Each entry above ends in a comma, so this last one closes the list. It is the only style
    // with content of its own, 40 steps from s0 and beyond the limit of 16.
    styles += "\"s40\":{\"Image\":{}}";
    auto layout = Build(R"({"styles":{)" + styles + R"(},"objects":[{"name":"Root","style":"s0"}]})");
    EXPECT_TRUE(HasError(*layout, "styles nest deeper than 16"));
    EXPECT_NE(layout->Find("Root"), nullptr);
}

TEST_F(HostileLayout, NumbersOutOfRangeAreReportedNotConverted) {
    auto layout = Build(R"({"objects":[{"name":"Root","VerticalLayoutGroup":{"spacing":1e300,"padding":[1e300,0,0,0]}}]})");
    // Both members are reported from one build, so the first bad number does not hide the second.
    EXPECT_TRUE(HasError(*layout, "'spacing' must be a number between"));
    EXPECT_TRUE(HasError(*layout, "'padding' must be"));
}

// The depth is refused while the text is being read, before there is a layout to collect errors.
// Each child adds two levels, an object and its array, so the limit is met after roughly thirty
// children.
TEST(HostileLayoutText, ChildrenTenThousandDeepAreRefusedWhenRead) {
    std::string text = R"({"objects":[)" + Nested(R"({"name":"n","children":[)", "", "]}", 10000) + "]}";
    try {
        BoundedJson::Parse<UILayout::Json>(text);
        FAIL() << "accepted";
    } catch (const BoundedJson::Error& e) {
        EXPECT_NE(std::string(e.what()).find("nesting deeper than 64 levels (inside \"children\")"), std::string::npos)
            << e.what();
    }
}

// --- input lines and saves ---

TEST(HostileInputLine, DeepValuesAndHugeNumbersAreRefusedWithAReason) {
    // Each line breaks one rule, and the message has to name it. 4294967296 is 2^32, one more than
    // 32 unsigned bits can hold, and 1e39 is beyond the largest float, about 3.4e38.
    struct Case {
        std::string line;
        const char* message;
    } cases[] = {
        {R"({"t":1,"waitFor":)" + Nested(R"({"a":)", "1", "}", 1000) + "}", "nesting deeper than 8"},
        {R"({"t":1,"key":"Return","comment":")" + std::string(70000, 'x') + "\"}", "larger than 65536 bytes"},
        {R"({"t":1,"pointer":"down","x":1e300,"y":5})", "\"x\" and \"y\" must both be numbers"},
        {R"({"t":1e300,"key":"Return"})", "must be a number of seconds"},
        {R"({"t":1,"pointer":"down","x":1,"y":1,"id":4294967296})", "\"id\" must be a finger number"},
        {R"({"t":1,"axis":[1e39,0]})", "axis"},
        {R"({"t":1,"key":"Return","say":5})", "say"},
    };
    for (auto& c : cases) {
        // Fresh for each case, so a message left by an earlier line cannot satisfy the check.
        std::string error;
        // Only the first 60 characters are printed on failure, as some lines are tens of thousands
        // long.
        EXPECT_FALSE(ScriptedInput::ParseLine(c.line, error).has_value()) << c.line.substr(0, 60);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line.substr(0, 60) << " -> " << error;
    }
}

// The nesting fault has to arrive as the save reader's own error type; another exception would not
// be caught here and would fail the test.
TEST(HostileSaveJson, DeepNestingIsAMalformedSaveNotACrash) {
    std::string text = R"({"ConfigData":)" + Nested(R"({"a":)", "1", "}", 100000) + "}";
    try {
        SaveData::FromJson(text);
        FAIL() << "accepted";
    } catch (const SaveFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("nesting deeper than 16"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace qh
