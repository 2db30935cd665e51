/*
 * Plays the forest's tree, teeth and pond through scripted input, checking progress, the objects
 * shown and the traced sounds and quests. Each visit starts with Enter, then the hero walks into a
 * zone, presses search and has the dialogue answered. Progress lasts across visits within a test,
 * so a second Enter adds to what the first left behind. This lets one test try a spot first
 * without and then with the item it needs.
 */
#include "ForestFixture.h"

#include "game/save/ItemName.h"
#include "game/save/QuestName.h"

#include <algorithm>

namespace qh::forest_testing {
namespace {

using Q = QuestName;
using I = ItemName;

class ForestPlay : public ForestFixture {};

TEST_F(ForestPlay, TheTreeNeedsTheAxeAndThenFalls) {
    // In front of the tree on its east side, facing it.
    Enter({}, {}, {-112, 12, 0}, CharacterDirection::LEFT);
    WalkInto({-1, 0}, "CutWoodZone");
    PressSearch();
    TalkThrough();
    EXPECT_FALSE(Progress().HasCompletedQuest(Q::木を切った)) << "no axe, no cutting";
    EXPECT_TRUE(Shown(F()->_cutWood));

    // Same spot and same steps as before; only the axe and its quest are new, so they alone
    // explain the different outcome.
    Enter({Q::オノを手に入れた}, {I::オノ}, {-112, 12, 0}, CharacterDirection::LEFT);
    WalkInto({-1, 0}, "CutWoodZone");
    PressSearch();
    TalkThrough({0});
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::木を切った));
    auto sounds = trace->Strings("se", "name");
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "effect_slash"), sounds.end());
    EXPECT_TRUE(Shown(F()->_slash));
    // The tree is still there when the dialogue ends and goes on a timer, so the wait is a little
    // over the one second.
    Seconds(1.1);
    EXPECT_FALSE(Shown(F()->_cutWood)) << "gone a second after the slash";
    // The way west is open: the hero walks on into the glade.
    float x0 = Hero()->Position().x;
    Play(R"({"after": 0, "axis": [-1, 0]}
{"after": 1.0, "axis": [0, 0]})");
    // Over 40 units of westward movement shows that the tree no longer blocks the way, and not
    // just that it is hidden.
    EXPECT_LT(Hero()->Position().x, x0 - 40);
}

TEST_F(ForestPlay, TheTeethArePickedUpOnce) {
    Enter({}, {}, {400, 228, 0}, CharacterDirection::UP);
    WalkInto({0, 1}, "IrebaZone");
    PressSearch();
    TalkThrough({0});
    EXPECT_TRUE(Progress().HasItem(I::入れ歯));
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::入れ歯を手に入れた));
    EXPECT_FALSE(Shown(F()->_ireba));
}

// The pond's master bites only on the worm; the worm is traded for the fish.
TEST_F(ForestPlay, FishingTheMasterTakesTheWorm) {
    Enter({}, {}, {360, -84, 0}, CharacterDirection::RIGHT);
    WalkInto({1, 0}, "FishingPointEvent");
    PressSearch();
    TalkThrough();
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::森の釣りポイントを調べた)) << "the village hears of it";
    EXPECT_FALSE(Progress().HasCompletedQuest(Q::池のヌシを手に入れた));

    Enter({Q::ミミズを手に入れた}, {I::ミミズ}, {360, -84, 0}, CharacterDirection::RIGHT);
    WalkInto({1, 0}, "FishingPointEvent");
    PressSearch();
    // Stops in the middle of the dialogue, as soon as _tsurizao is shown, because the fishing
    // position has to be checked while the hero is fishing. TalkThrough then plays the rest.
    AnswerUntil([] { return F() && F()->_tsurizao->activeSelf(); }, {0});
    Vec3 at = Hero()->Position();
    EXPECT_NEAR(at.x, Forest::FISHING_POSITION.x, 0.01f);
    EXPECT_NEAR(at.y, Forest::FISHING_POSITION.y, 0.01f);
    TalkThrough();
    EXPECT_TRUE(Progress().HasItem(I::池のヌシ));
    EXPECT_FALSE(Progress().HasItem(I::ミミズ));
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::池のヌシを手に入れた));
    // The running dialogue has its own copy of the flag, which must follow the quest without the
    // scene being entered again.
    EXPECT_TRUE(F()->StageFlowchart->GetBooleanVariable(Q::池のヌシを手に入れた));
    EXPECT_TRUE(Shown(F()->_waterSplashAnim));
    EXPECT_FALSE(Shown(F()->_tsurizao));
    // The trace covers both visits, so a count of 1 means the look with the worm did not complete
    // the quest a second time.
    auto quests = trace->Strings("quest_completed", "key");
    EXPECT_EQ(std::count(quests.begin(), quests.end(), Q::森の釣りポイントを調べた), 1)
        << "the shadow is news once; the second look completes nothing again";
}

} // namespace
} // namespace qh::forest_testing
