// The secret base's floor puzzle, played on the real map by walking the hero over its switches.
#include "CaveFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace qh::cave_testing {
namespace {

using CavePuzzle = CaveFixture;

void ExpectTint(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_EQ(actual.a, 1.f) << what;
}

// The switches' tints are the colours' 255ths; the cycle is white, red, yellow, green, white.
TEST(CaveFloorSwitchColors, TintsAndCycle) {
    using C = CaveFloorSwitch;
    struct Row {
        Color_ color;
        int r, g, b;
        Color_ next;
    };
    for (Row row : {Row{Color_::NONE, 255, 255, 255, Color_::RED}, Row{Color_::RED, 255, 153, 189, Color_::YELLOW},
                    Row{Color_::YELLOW, 245, 181, 50, Color_::GREEN}, Row{Color_::GREEN, 149, 214, 161, Color_::NONE}}) {
        ExpectTint(C::TintOf(row.color), Color(row.r / 255.f, row.g / 255.f, row.b / 255.f), C::NameOf(row.color));
        EXPECT_EQ(C::Next(row.color), row.next) << C::NameOf(row.color);
        EXPECT_EQ(C::Parse(C::NameOf(row.color)), row.color);
    }
    for (const char* bad : {"", "red", "BLUE", "NONE "})
        EXPECT_FALSE(C::Parse(bad)) << '"' << bad << '"';
}

TEST_F(CavePuzzle, AVisitStartsOpenWithWhiteSwitchesAndTheBlockInPlace) {
    EnterCave();
    ASSERT_TRUE(Puzzle());
    EXPECT_TRUE(Puzzle()->IsBehavior());
    for (auto& s : MapSwitches()) {
        ExpectTint(Tint(s.name), CaveFloorSwitch::COLOR_NONE, s.name);
        EXPECT_TRUE(ShowsNotPressed(s.name)) << s.name;
    }
    EXPECT_TRUE(BlockShown());
    // The block closes the passage: walking up the middle ends in front of it.
    GoTo(-8, -8);
    WalkAlong(false, 200);
    EXPECT_LT(Hero()->Position().y, 72.f) << "through the stone block";
}

// Each step: pressed picture, the switch's sound, the next colour; stepping off lifts it again
// and keeps the colour.
TEST_F(CavePuzzle, EveryStepPressesTheSwitchAndMovesItsColourOn) {
    EnterCave();
    const std::string name = "UpperRightSwitch";
    Vec3 at = Where(name);
    GoTo(at.x, at.y - OFF_BELOW);
    const Color_ expected[] = {Color_::RED, Color_::YELLOW, Color_::GREEN, Color_::NONE, Color_::RED};
    for (int i = 0; i < 5; ++i) {
        size_t sounds = SwitchSounds();
        ASSERT_TRUE(StepUpOnto(name)) << "step " << i;
        EXPECT_TRUE(ShowsPressed(name)) << "step " << i;
        EXPECT_EQ(SwitchSounds(), sounds + 1) << "step " << i;
        EXPECT_EQ(Switch(name)->GetSwitchColor(), expected[i]) << "step " << i;
        ExpectTint(Tint(name), CaveFloorSwitch::TintOf(expected[i]), "step " + std::to_string(i));
        WalkAlong(false, at.y - OFF_BELOW);
        EXPECT_TRUE(ShowsNotPressed(name)) << "step " << i;
        EXPECT_EQ(Switch(name)->GetSwitchColor(), expected[i]) << "leaving keeps the colour";
        EXPECT_EQ(SwitchSounds(), sounds + 1) << "leaving makes no sound";
    }
    for (auto& s : MapSwitches())
        if (s.name != name)
            EXPECT_EQ(Switch(s.name)->GetSwitchColor(), Color_::NONE) << s.name << ": walked around, not on";
    EXPECT_FALSE(Progress().HasCompletedQuest(QuestName::ひみつきちの仕掛けをクリアした));
}

// A body that is not the hero's: a pebble rolled over the switch, a dynamic trigger of its own.
class PebbleOverASwitch : public CaveFixture {
protected:
    void Roll(const std::string& name) {
        Vec3 at = Where(name);
        GameObject* pebble = C()->gameObject()->scene()->CreateObject("Pebble");
        pebble->transform().SetPosition({at.x - 30, at.y, 0});
        auto* rb = pebble->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Dynamic);
        auto* box = pebble->AddComponent<BoxCollider2D>();
        box->size = {6, 6};
        box->isTrigger = true;
        Frames(2);
        rb->SetVelocity({60, 0});
        entered = RunUntil([&] { return Object(name)->GetComponent<BoxCollider2D>()->IsTouching(box); }, 2);
        Frames(3);
        colourWhileOn = Switch(name)->GetSwitchColor();
        pressedWhileOn = ShowsPressed(name);
        left = RunUntil([&] { return !Object(name)->GetComponent<BoxCollider2D>()->IsTouching(box); }, 2);
        Frames(3);
        Destroy(pebble);
        Frames(2);
    }
    bool entered = false, left = false, pressedWhileOn = false;
    Color_ colourWhileOn = Color_::NONE;
};

TEST_F(PebbleOverASwitch, ChangesNothingAndItsLeavingStillLiftsTheSwitch) {
    EnterCave();
    const std::string name = "LowerLeftSwitch";
    size_t sounds = SwitchSounds();
    Roll(name);
    ASSERT_TRUE(entered && left);
    EXPECT_EQ(colourWhileOn, Color_::NONE);
    EXPECT_FALSE(pressedWhileOn);
    EXPECT_EQ(SwitchSounds(), sounds);

    // The hero on the switch, the pebble over it and away again: no step, but up it comes.
    Vec3 at = Where(name);
    GoTo(at.x, at.y - OFF_BELOW);
    ASSERT_TRUE(StepUpOnto(name));
    ASSERT_TRUE(ShowsPressed(name));
    sounds = SwitchSounds();
    Roll(name);
    ASSERT_TRUE(entered && left);
    EXPECT_EQ(colourWhileOn, Color_::RED) << "the pebble left the colour alone";
    EXPECT_EQ(Switch(name)->GetSwitchColor(), Color_::RED);
    EXPECT_EQ(SwitchSounds(), sounds);
    EXPECT_TRUE(ShowsNotPressed(name)) << "any body leaving lifts the switch";
    EXPECT_TRUE(Puzzle()->IsBehavior());
}

// --- solving -------------------------------------------------------------------------------------

struct FifthCase {
    const char* fifth;
    int pastBy; // steps beyond its target before the other four are set
};

void PrintTo(const FifthCase& c, std::ostream* os) {
    *os << c.fifth << " +" << c.pastBy;
}

class FifthSwitch : public CaveFixture, public ::testing::WithParamInterface<FifthCase> {};

// Four on target and the fifth stepped past its own: still open. Round the cycle (four steps)
// it comes back to its target, and the step that gets it there solves the puzzle.
TEST_P(FifthSwitch, SteppedPastItsTargetComesRoundAndSolvesThePuzzle) {
    const FifthCase& c = GetParam();
    Color_ target = std::find_if(MapSwitches().begin(), MapSwitches().end(), [&](auto& s) {
                        return std::string(s.name) == c.fifth;
                    })->target;
    EnterCave();
    StepOn(c.fifth, StepsTo(target) + c.pastBy);
    StepAllToTargetBut(c.fifth);
    EXPECT_TRUE(Puzzle()->IsBehavior());
    EXPECT_FALSE(Puzzle()->CheckTheAnswer());
    EXPECT_FALSE(Progress().HasCompletedQuest(QuestName::ひみつきちの仕掛けをクリアした));
    EXPECT_TRUE(BlockShown());

    Vec3 at = Where(c.fifth);
    size_t sounds = SwitchSounds();
    for (int i = 1; i < 4 - c.pastBy; ++i) {
        StepOn(c.fifth, 1);
        EXPECT_TRUE(Puzzle()->IsBehavior()) << "after " << i << " more";
    }
    EXPECT_EQ(BlocksStarted().size(), 0u);
    GoTo(at.x, at.y - OFF_BELOW);
    WalkAlong(false, at.y);
    EXPECT_EQ(SwitchSounds(), sounds + (size_t)(4 - c.pastBy));
    EXPECT_FALSE(Puzzle()->IsBehavior());
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::ひみつきちの仕掛けをクリアした));
    EXPECT_EQ(BlocksStarted(), (std::vector<std::string>{"トリックをクリア"}));
    for (auto& s : MapSwitches())
        ExpectTint(Tint(s.name), CaveFloorSwitch::TintOf(s.target), s.name);

    // The block goes with its sound, 1.5 s later, while the children's lines wait for it.
    ASSERT_TRUE(ReadUntil([this] {
        auto s = Sounds();
        return std::find(s.begin(), s.end(), "effect_block") != s.end();
    }));
    EXPECT_TRUE(BlockShown());
    Seconds(1.6);
    EXPECT_FALSE(BlockShown());
    ReadThrough();
    EXPECT_TRUE(Hero()->IsBehavior());
}

INSTANTIATE_TEST_SUITE_P(Cave, FifthSwitch,
                         ::testing::Values(FifthCase{"LowerLeftSwitch", 1},  // white target: four in all
                                           FifthCase{"UpperRightSwitch", 1}, // green, past it wraps to white
                                           FifthCase{"CenterSwitch", 2}),
                         [](const auto& info) { return std::string(info.param.fifth); });

// The white target is met by a switch never touched: the other four alone solve it.
TEST_F(CavePuzzle, AWhiteTargetIsMetByASwitchNeverSteppedOn) {
    EnterCave();
    StepAllToTargetBut("LowerLeftSwitch");
    EXPECT_EQ(Switch("LowerLeftSwitch")->GetSwitchColor(), Color_::NONE);
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::ひみつきちの仕掛けをクリアした));
    EXPECT_EQ(SwitchSounds(), 1u + 3u + 2u + 1u);
}

TEST_F(CavePuzzle, OnceSolvedTheSwitchesIgnoreEverySteps) {
    EnterCave();
    StepAllToTargetBut();
    ASSERT_FALSE(Puzzle()->IsBehavior());
    ReadThrough();
    size_t sounds = SwitchSounds();
    for (auto& s : MapSwitches()) {
        StepOn(s.name, 2);
        EXPECT_EQ(Switch(s.name)->GetSwitchColor(), s.target) << s.name;
        ExpectTint(Tint(s.name), CaveFloorSwitch::TintOf(s.target), s.name);
        EXPECT_TRUE(ShowsNotPressed(s.name)) << s.name;
    }
    EXPECT_EQ(SwitchSounds(), sounds);
    EXPECT_EQ(BlocksStarted(), (std::vector<std::string>{"トリックをクリア"}));
}

// --- later visits ------------------------------------------------------------------------------------

TEST_F(CavePuzzle, ColoursLeftUnsolvedAreGoneOnTheNextVisit) {
    EnterCave();
    StepOn("UpperLeftSwitch", 2);
    StepOn("CenterSwitch", 1);
    ASSERT_EQ(Switch("UpperLeftSwitch")->GetSwitchColor(), Color_::YELLOW);
    LeaveAndComeBack();
    ASSERT_TRUE(Puzzle()->IsBehavior());
    for (auto& s : MapSwitches()) {
        EXPECT_EQ(Switch(s.name)->GetSwitchColor(), Color_::NONE) << s.name;
        ExpectTint(Tint(s.name), CaveFloorSwitch::COLOR_NONE, s.name);
    }
    StepOn("UpperLeftSwitch", 1);
    EXPECT_EQ(Switch("UpperLeftSwitch")->GetSwitchColor(), Color_::RED) << "counted from white again";
    EXPECT_TRUE(BlockShown());
}

TEST_F(CavePuzzle, ASolvedPuzzleStaysSolvedAndTheWayInStaysOpen) {
    EnterCave();
    StepAllToTargetBut();
    ReadThrough();
    LeaveAndComeBack();
    EXPECT_FALSE(Puzzle()->IsBehavior());
    for (auto& s : MapSwitches())
        ExpectTint(Tint(s.name), CaveFloorSwitch::TintOf(s.target), s.name);
    EXPECT_FALSE(BlockShown());
    Frames(30);
    EXPECT_EQ(BlocksStarted(), (std::vector<std::string>{"トリックをクリア"})) << "not started again";
    // Through the passage where the block stood, into the inner cave.
    GoTo(-8, -8);
    WalkAlong(false, 120);
    EXPECT_GT(Hero()->Position().y, 100.f);
}

} // namespace
} // namespace qh::cave_testing
