/*
 * Checks what the forest shows on arrival for a given set of completed quests. Each case enters
 * the scene anew through Enter and compares the objects' active state with the expected flags, so
 * what is tested is the rebuilding from saved progress and not the events that led there. A last
 * test looks at the same start from the dialogue's side, through the flowchart's variables.
 */
#include "ForestFixture.h"

#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/stage/Smoke.h"

#include <functional>

namespace qh::forest_testing {
namespace {

using Q = QuestName;

// One visit of the forest with some quests complete, and what must be shown.
struct StartUpCase {
    const char* name;
    std::vector<std::string> quests;
    // True means shown on arrival; a completed quest turns its own flag to false.
    bool teeth, tree, mushrooms, fighter;
};
void PrintTo(const StartUpCase& c, std::ostream* os) {
    *os << c.name;
}

// The first case is the baseline, the next four complete one quest each and change one flag each,
// and the last completes all four. A quest that hid the wrong object would fail its own row.
const StartUpCase kStartUps[] = {
    {"NothingDoneYet", {}, true, true, true, true},
    {"TeethTaken", {Q::入れ歯を手に入れた}, false, true, true, true},
    {"TreeCut", {Q::木を切った}, true, false, true, true},
    {"MushroomWon", {Q::フシギノコを手に入れた}, true, true, false, true},
    {"SecretBaseOpenSendsTheFighterHome", {Q::ひみつきちの仕掛けをクリアした}, true, true, true, false},
    {"AllOfIt",
     {Q::入れ歯を手に入れた, Q::木を切った, Q::フシギノコを手に入れた, Q::ひみつきちの仕掛けをクリアした},
     false, false, false, false},
};

class ForestStartUp : public ForestFixture, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(ForestStartUp, RebuildsTheForestFromTheFlags) {
    const StartUpCase& c = GetParam();
    // No items are handed over, so the quests alone have to decide what is shown.
    Enter(c.quests, {}, CharacterPosition::FOREST_EXIT);
    Forest* f = F();
    EXPECT_EQ(Shown(f->_ireba), c.teeth);
    EXPECT_EQ(Shown(f->_cutWood), c.tree);
    // A fighter that does not exist counts as not shown, the same as an inactive one.
    EXPECT_EQ(f->_fighter && f->_fighter->gameObject()->activeSelf(), c.fighter);
    for (GameObject* k : {Trick()->_kinokoNorth, Trick()->_kinokoSouth, Trick()->_kinokoEast, Trick()->_kinokoWest})
        EXPECT_EQ(Shown(k), c.mushrooms) << k->name();
    // Never shown on arrival, whatever the flags.
    for (GameObject* go : {Trick()->_trap, f->_badSmell, f->_slash, f->_waterSplashAnim, f->_tsurizao})
        EXPECT_FALSE(Shown(go)) << go->name();
    // Has to hold before the next two lines, which go through the pointer.
    ASSERT_NE(f->_smoke, nullptr);
    EXPECT_TRUE(f->_smoke->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(f->_smoke->Alpha(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Flags, ForestStartUp, ::testing::ValuesIn(kStartUps),
                         [](const auto& info) { return std::string(info.param.name); });

// Shares the fixture but runs once and without a parameter, so GetParam must not be called here.
TEST_F(ForestStartUp, TheDialogueSeesTheAxeTheWormAndTheFish) {
    Enter({Q::オノを手に入れた, Q::池のヌシを手に入れた}, {}, CharacterPosition::FOREST_EXIT);
    auto& flow = *F()->StageFlowchart;
    EXPECT_TRUE(flow.GetBooleanVariable(Q::オノを手に入れた));
    // The worm's quest is left out on purpose: a flowchart that set every variable would pass the
    // other two checks but not this one.
    EXPECT_FALSE(flow.GetBooleanVariable(Q::ミミズを手に入れた));
    EXPECT_TRUE(flow.GetBooleanVariable(Q::池のヌシを手に入れた));
}

} // namespace
} // namespace qh::forest_testing
