// Reading scripted input files: what each line may say, and how bad lines are reported.
#include "app/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qh {
namespace {

using Kind = InputAction::Kind;

// Each form in the table must parse to the right kind, with extra keys such as "id", "comment",
// "timeout" and "repeat" accepted where they belong.
TEST(ScriptedInputParse, GoodLines) {
    struct Case {
        const char* line;
        Kind kind;
    };
    const Case cases[] = {
        {R"({"t": 1.0, "axis": [1, 0]})", Kind::Axis},
        {R"({"t": 2, "pointer": "down", "x": 640, "y": 1500})", Kind::Pointer},
        {R"({"after": 0.1, "pointer": "move", "x": 700, "y": 1500, "id": 2})", Kind::Pointer},
        {R"({"after": 0, "pointer": "up", "on": "FixedJoystick", "offset": [100, 0]})", Kind::Pointer},
        {R"({"t": 3, "key": "Return"})", Kind::Key},
        {R"({"t": 3, "key": "Left", "down": true})", Kind::Key},
        {R"({"t": 4, "press": "SearchButton"})", Kind::Press},
        {R"({"t": 4, "press": "HintPanel/CloseButton", "comment": "closes the hint"})", Kind::Press},
        {R"({"after": 0, "waitFor": {"event": "scene_loaded", "name": "Title"}, "timeout": 10})",
         Kind::WaitFor},
        {R"({"t": 5, "quit": true})", Kind::Quit},
        {R"({"after": 0, "walk": [[10, -20], [30, -20]], "within": 4, "timeout": 8})", Kind::Walk},
        {R"({"after": 0.5, "key": "Return", "repeat": {"every": 0.5, "until": {"event": "scene_loaded"}}})",
         Kind::Key},
        {R"({"after": 0, "press": "OkButton", "repeat": {"until": {"event": "ui_panel"}, "timeout": 5}})",
         Kind::Press},
    };
    for (const auto& c : cases) {
        std::string error;
        auto a = ScriptedInput::ParseLine(c.line, error);
        // Stops at the first refused line, because the checks after it dereference the result.
        ASSERT_TRUE(a.has_value()) << c.line << ": " << error;
        EXPECT_EQ(a->kind, c.kind) << c.line;
        // Compared as parsed JSON, so spacing and key order do not matter, but a dropped key such
        // as "comment" would show.
        EXPECT_EQ(a->source, InputAction::Json::parse(c.line)) << "kept as given";
    }
}

// Follows the values of good lines into the action's fields, including the defaults that stand in
// for keys left out.
TEST(ScriptedInputParse, ValuesOfGoodLines) {
    std::string error;
    auto axis = ScriptedInput::ParseLine(R"({"t": 1.5, "axis": [-0.5, 1]})", error);
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->at, 1.5);
    // -0.5 is exact in binary floating point, so plain equality works here, as it does for -3.5 in
    // the walk below.
    EXPECT_EQ(axis->axis, Vec2(-0.5f, 1));
    auto pointer =
        ScriptedInput::ParseLine(R"({"after": 0.25, "pointer": "move", "x": 10, "y": 20, "id": 3})", error);
    ASSERT_TRUE(pointer);
    // A line is timed either by "t" or by "after". With "after" the absolute time stays unset, so
    // the two can be told apart.
    EXPECT_FALSE(pointer->at);
    EXPECT_EQ(pointer->after, 0.25);
    EXPECT_EQ(pointer->pointer, PointerEvent::Type::Move);
    EXPECT_EQ(pointer->pointerId, 3);
    EXPECT_EQ(pointer->point, Vec2(10, 20));
    auto on =
        ScriptedInput::ParseLine(R"({"t": 0, "pointer": "down", "on": "Pad", "offset": [5, -6]})", error);
    ASSERT_TRUE(on);
    EXPECT_EQ(on->on, "Pad");
    // The offset is kept as written, sign included. Turning it into pixels has to wait until the
    // action is played, when the object's place on the screen is known.
    EXPECT_EQ(on->offset, Vec2(5, -6));
    auto press = ScriptedInput::ParseLine(R"({"t": 0, "key": "Space"})", error);
    ASSERT_TRUE(press);
    EXPECT_FALSE(press->down) << "a press, not a hold";
    auto wait = ScriptedInput::ParseLine(R"({"after": 0, "waitFor": {"event": "ad"}})", error);
    ASSERT_TRUE(wait);
    EXPECT_EQ(wait->timeout, 30) << "the default timeout";
    auto walk = ScriptedInput::ParseLine(R"({"after": 0, "walk": [[1, 2], [-3.5, 4]]})", error);
    ASSERT_TRUE(walk);
    // The order of the points is the path, so the whole list is compared.
    EXPECT_EQ(walk->walk, (std::vector<Vec2>{{1, 2}, {-3.5f, 4}}));
    EXPECT_EQ(walk->within, 2.f) << "the default reach";
    EXPECT_EQ(walk->timeout, 30);
}

// Each line breaks a rule of the format and must give no action and a message about that rule: one
// action to a line, one of "t" and "after", values within range, no unknown keys.
TEST(ScriptedInputParse, BadLines) {
    struct Case {
        const char* line;
        // Only a telling fragment of the message, so the wording around it can change without
        // touching the table.
        const char* error;
    };
    // "repeat" depends on the action it stands with: on an axis or a walk it counts as an unknown
    // key, while a key with "down" refuses it with a message of its own.
    const Case cases[] = {
        {R"({"t": 1, "axis": [1, 0])", "not valid JSON"},
        {R"([1, 2])", "an action must be a JSON object"},
        {R"({"t": 1})", "no action"},
        {R"({"t": 1, "axis": [1, 0], "quit": true})", "more than one action"},
        {R"({"axis": [1, 0]})", "no time"},
        {R"({"t": 1, "after": 1, "axis": [1, 0]})", "both \"t\" and \"after\""},
        {R"({"t": -1, "axis": [1, 0]})", "not negative"},
        {R"({"t": "soon", "axis": [1, 0]})", "must be a number"},
        {R"({"t": 1, "axis": [2, 0]})", "each from -1 to 1"},
        {R"({"t": 1, "axis": [1]})", "\"axis\" must be [x, y]"},
        {R"({"t": 1, "axis": [1, 0], "speed": 3})", "unknown key \"speed\""},
        {R"({"t": 1, "pointer": "tap", "x": 1, "y": 2})", "\"down\", \"move\" or \"up\""},
        {R"({"t": 1, "pointer": "down", "x": 1})", "both be numbers"},
        {R"({"t": 1, "pointer": "down"})", "no place"},
        {R"({"t": 1, "pointer": "down", "x": 1, "y": 1, "on": "A"})", "both \"on\" and"},
        {R"({"t": 1, "pointer": "down", "x": 1, "y": 1, "id": -1})", "finger number"},
        {R"({"t": 1, "pointer": "down", "x": 1, "y": 1, "offset": [1, 1]})", "\"offset\" goes with \"on\""},
        {R"({"t": 1, "key": ""})", "key name"},
        {R"({"t": 1, "key": "A", "down": "yes"})", "true or false"},
        {R"({"t": 1, "press": 3})", "object name"},
        {R"({"t": 1, "quit": false})", "must be true"},
        {R"({"t": 1, "waitFor": "ad"})", "at least \"event\""},
        {R"({"t": 1, "waitFor": {"event": "ad"}, "timeout": 0})", "above 0"},
        {R"({"t": 1, "key": "A", "repeat": {"every": 1}})", "with \"until\""},
        {R"({"t": 1, "key": "A", "repeat": {"until": {"event": "x"}, "every": 0}})", "above 0"},
        {R"({"t": 1, "key": "A", "repeat": {"until": {"event": "x"}, "times": 3}})", "unknown key \"times\""},
        {R"({"t": 1, "key": "A", "down": true, "repeat": {"until": {"event": "x"}}})",
         "held key does not repeat"},
        {R"({"t": 1, "axis": [1, 0], "repeat": {"until": {"event": "x"}}})", "unknown key \"repeat\""},
        {R"({"t": 1, "walk": []})", "list of 1 to 64 points"},
        {R"({"t": 1, "walk": [10, 20]})", "each point of \"walk\""},
        {R"({"t": 1, "walk": [[10, 20]], "within": 0})", "\"within\" must be a distance"},
        {R"({"t": 1, "walk": [[10, 20]], "timeout": -2})", "above 0"},
        {R"({"t": 1, "walk": [[10, 20]], "repeat": {"until": {"event": "x"}}})", "unknown key \"repeat\""},
    };
    for (const auto& c : cases) {
        // New for each case, so a message left over from the line before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ScriptedInput::ParseLine(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " gave: " << error;
    }
}

// Numbers count from 1 and include comments and blank lines: of the seven lines, 2 and 7 become
// actions, 4 lacks its closing brace, 6 has no known action, and 1, 3 and 5 are skipped. The last
// line also ends in a carriage return, which must not spoil it.
TEST(ScriptedInputParse, FileReportsBadLinesByNumberAndKeepsTheRest) {
    const std::string text = "# a comment\n"
                             "{\"t\": 0.5, \"axis\": [1, 0]}\n"
                             "\n"
                             "{\"t\": 1, \"axis\": [1, 0]\n"
                             "  // another comment\n"
                             "{\"t\": 2, \"jump\": true}\n"
                             "{\"t\": 3, \"quit\": true}\r\n";
    auto r = ScriptedInput::Parse(text, "demo.jsonl");
    ASSERT_EQ(r.actions.size(), 2u);
    EXPECT_EQ(r.actions[0].line, 2);
    EXPECT_EQ(r.actions[1].line, 7);
    EXPECT_EQ(r.actions[1].kind, Kind::Quit);
    ASSERT_EQ(r.errors.size(), 2u);
    // With start position 0, rfind can match only at the very beginning, so a result of 0 means
    // the message starts with the file name and line number.
    EXPECT_EQ(r.errors[0].rfind("demo.jsonl:4: ", 0), 0u) << r.errors[0];
    EXPECT_EQ(r.errors[1].rfind("demo.jsonl:6: ", 0), 0u) << r.errors[1];
}

// A bad line added from code throws instead of being noted and skipped as in a file, and the queue
// stays as it was, with 0 pending.
TEST(ScriptedInputParse, AddRefusesABadLine) {
    ScriptedInput script;
    EXPECT_THROW(script.Add(std::string(R"({"t": 1})")), std::invalid_argument);
    EXPECT_EQ(script.Pending(), 0u);
    script.Add(std::string(R"({"t": 1, "quit": true})"));
    EXPECT_EQ(script.Pending(), 1u);
    EXPECT_TRUE(script.HasQuitAction());
}

// A missing file gives false and exactly one recorded error, so it cannot pass for an empty
// script.
TEST(ScriptedInputParse, UnreadableFileIsAnError) {
    ScriptedInput script;
    EXPECT_FALSE(script.LoadFile("/nonexistent/input.jsonl"));
    ASSERT_EQ(script.errors().size(), 1u);
}

} // namespace
} // namespace qh
