/*
 * Enters the village once for every row of a table of completed quests and checks who is shown,
 * where they stand and which props are out. A row carries its quests together with a lambda that
 * reads the running Village's own fields; the parameterised test enters, checks the fog and then
 * hands the village to that lambda. A separate test completes half of the copied quests and reads
 * the dialogue's variables back. The checks run after Enter, which waits for the fade to end and
 * the hero to be under control, so they see the finished start-up.
 */
#include "VillageFixture.h"

#include "engine/render/Animator.h"
#include "game/save/QuestName.h"
#include "game/stage/Smoke.h"

namespace qh::village_testing {
namespace {

using Q = QuestName;
using Dir = CharacterDirection;

// A null pointer counts as not shown, so a false result does not tell a hidden villager from one
// that was never made; a true result proves both that he exists and that he is active.
bool Shown(const Npc* npc) {
    return npc && npc->gameObject()->activeSelf();
}
bool Shown(const GameObject* go) {
    return go && go->activeSelf();
}

// The fatal check on null leaves only this helper, so the rest of the row still runs. `who` is
// printed because a failure here would otherwise not say which villager was meant. Only x and y
// are compared, and the villager must be back in WALK.
void ExpectAt(const Npc* npc, Vec2 at, Dir facing, const char* who) {
    ASSERT_NE(npc, nullptr) << who;
    Vec3 p = npc->Position();
    EXPECT_NEAR(p.x, at.x, 0.01f) << who;
    EXPECT_NEAR(p.y, at.y, 0.01f) << who;
    EXPECT_EQ(npc->Direction(), facing) << who;
    EXPECT_EQ(npc->GetStatus(), Character::Status::WALK) << who;
}

// One visit of the village with some quests complete, and what it must look like.
struct StartUpCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> quests;
    // Called after the village has started; its expectations are not fatal, so one wrong villager
    // does not hide the others.
    std::function<void(Village&)> check;
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages; without it
// the struct would be shown as raw bytes.
void PrintTo(const StartUpCase& c, std::ostream* os) {
    *os << c.name;
}

// Built on the first call and then kept, so every caller gets the same rows.
const std::vector<StartUpCase>& Cases() {
    static const std::vector<StartUpCase> cases = {
        {"NothingDoneYet",
         {},
         [](Village& v) {
             EXPECT_TRUE(Shown(v._danna));
             EXPECT_TRUE(Shown(v._carpenter));
             EXPECT_FALSE(Shown(v._fighter));
             EXPECT_TRUE(Shown(v._yamishounin));
             EXPECT_FALSE(Shown(v._yamishouninShop));
             EXPECT_FALSE(Shown(v._kanshinin));
             EXPECT_FALSE(Shown(v._meetKanshininEvent));
             EXPECT_TRUE(Shown(v._beforeDaisha));
             EXPECT_FALSE(Shown(v._afterDaisha));
             EXPECT_TRUE(Shown(v._watermelon));
             EXPECT_TRUE(Shown(v._beforeAxKirikabu));
             EXPECT_FALSE(Shown(v._afterAxKirikabu));
             EXPECT_TRUE(Shown(v._hashigoWall));
             EXPECT_FALSE(Shown(v._hashigo));
             EXPECT_FALSE(Shown(v._tsurizao));
             EXPECT_FALSE(Shown(v._uncurseAnim_0));
             EXPECT_FALSE(Shown(v._uncurseAnim_1));
             EXPECT_TRUE(Shown(v._kakurenboBoy1));
             // Three children are still hidden, so the count starts at its highest value here; the
             // row with three found ends at 0.
             EXPECT_EQ(v.StageFlowchart->GetIntegerVariable(Village::KAKURENBO_COUNT), 3);
             for (auto& q : Village::CopiedQuests())
                 EXPECT_FALSE(v.StageFlowchart->GetBooleanVariable(q)) << q;
         }},
        {"HusbandHome",
         {Q::旦那さんが家に帰った},
         [](Village& v) {
             EXPECT_FALSE(Shown(v._danna));
             EXPECT_TRUE(Shown(v._fighter));
             ExpectAt(v._carpenter, {240, 220}, Dir::LEFT, "carpenter");
             EXPECT_TRUE(v.StageFlowchart->GetBooleanVariable(Q::旦那さんが家に帰った));
         }},
        {"HusbandHomeAndLegendTold",
         {Q::旦那さんが家に帰った, Q::古い言い伝えを村長に話した},
         [](Village& v) {
             // One more quest than the row above reverses it for these two: the carpenter and the
             // fighter, both shown there, are gone.
             EXPECT_FALSE(Shown(v._carpenter));
             EXPECT_FALSE(Shown(v._fighter));
             EXPECT_FALSE(Shown(v._beforeDaisha));
             EXPECT_TRUE(Shown(v._afterDaisha));
             EXPECT_FALSE(Shown(v._kakurenboBoy1));
             EXPECT_NEAR(v._kakurenboGirl2->Position().x, -405, 0.01f);
             EXPECT_NEAR(v._kakurenboGirl2->Position().y, 605, 0.01f);
         }},
        {"MonsterToldBringsTheFighterBack",
         {Q::旦那さんが家に帰った, Q::古い言い伝えを村長に話した, Q::森の魔物の話を村長に話した},
         [](Village& v) {
             // The fighter follows the story in steps: hidden with no quests, shown with the
             // first, hidden with the second, shown again with the third, now at a fixed place.
             EXPECT_TRUE(Shown(v._fighter));
             ExpectAt(v._fighter, {182, 692}, Dir::DOWN, "fighter");
         }},
        {"OldManAndOverheardOpenTheStallAndArmTheWatcher",
         {Q::家に帰ってきたおじいさんと話した, Q::盗賊と闇商人の会話を聞いた},
         [](Village& v) {
             // The stall and the marketeer on foot stand in for each other, so one being shown
             // goes with the other being hidden.
             EXPECT_TRUE(Shown(v._yamishouninShop));
             EXPECT_FALSE(Shown(v._yamishounin));
             ExpectAt(v._touzoku, {496, 856}, Dir::UP, "thief");
             EXPECT_TRUE(Shown(v._meetKanshininEvent));
         }},
        {"OnlyOneOfTheTwoLeavesThePairWhereTheyAre",
         {Q::盗賊と闇商人の会話を聞いた},
         [](Village& v) {
             // Guards against either quest being enough by itself: the stall and the watcher's
             // zone need both.
             EXPECT_FALSE(Shown(v._yamishouninShop));
             EXPECT_TRUE(Shown(v._yamishounin));
             EXPECT_FALSE(Shown(v._meetKanshininEvent));
         }},
        {"WatcherMetStaysUnarmed",
         {Q::家に帰ってきたおじいさんと話した, Q::盗賊と闇商人の会話を聞いた, Q::監視人と会った},
         [](Village& v) {
             EXPECT_TRUE(Shown(v._yamishouninShop));
             // The two quests that arm the zone are still complete; the third one overrules them
             // for the zone and leaves the stall open.
             EXPECT_FALSE(Shown(v._meetKanshininEvent));
         }},
        {"CurseLiftedAfterTheStallOpened",
         {Q::家に帰ってきたおじいさんと話した, Q::盗賊と闇商人の会話を聞いた, Q::呪いを解いてもらった},
         [](Village& v) {
             // The lifted curse wins over the two quests that open the stall. The pair then stand
             // 33.5 apart, from x -42 to x -8.5, and face each other.
             EXPECT_FALSE(Shown(v._yamishouninShop));
             EXPECT_TRUE(Shown(v._yamishounin));
             ExpectAt(v._yamishounin, {-42, 515}, Dir::RIGHT, "marketeer");
             ExpectAt(v._touzoku, {-8.5f, 513}, Dir::LEFT, "thief");
         }},
        {"CurseLiftedWithoutTheStall",
         {Q::呪いを解いてもらった},
         [](Village& v) {
             EXPECT_FALSE(Shown(v._yamishouninShop));
             // The same places as in the row above, which shows that they come from the lifted
             // curse and not from the stall having been open.
             ExpectAt(v._yamishounin, {-42, 515}, Dir::RIGHT, "marketeer");
             ExpectAt(v._touzoku, {-8.5f, 513}, Dir::LEFT, "thief");
         }},
        {"ThreeChildrenFoundLowerTheCountThrice",
         {Q::かくれんぼ中の女の子1を見つけた, Q::かくれんぼ中の女の子2を見つけた,
          Q::かくれんぼ中の男の子1を見つけた},
         [](Village& v) {
             // Each found child takes one off at start-up: 3 - 1 - 1 - 1 = 0.
             EXPECT_EQ(v.StageFlowchart->GetIntegerVariable(Village::KAKURENBO_COUNT), 0);
             EXPECT_FALSE(Shown(v._kakurenboGirl1));
             EXPECT_FALSE(Shown(v._kakurenboGirl2));
             EXPECT_EQ(v._lady_A->Direction(), Dir::UP);
             EXPECT_EQ(v._lady_A->GetStatus(), Character::Status::WALK);
         }},
        {"TakenThingsStayTaken",
         {Q::スイカを手に入れた, Q::オノを手に入れた, Q::ハシゴを使った, Q::金の彫像を手に入れた,
          Q::かくれんぼクエストをクリアした},
         [](Village& v) {
             // The five quests here touch different things, so one visit can check them together.
             EXPECT_FALSE(Shown(v._watermelon));
             EXPECT_FALSE(Shown(v._beforeAxKirikabu));
             EXPECT_TRUE(Shown(v._afterAxKirikabu));
             EXPECT_FALSE(Shown(v._hashigoWall));
             EXPECT_TRUE(Shown(v._hashigo));
             // Searching backwards from index 0 can only match at the very start, so this accepts
             // any state whose name begins with "Open"; the message shows the state found.
             EXPECT_EQ(v._takarabako->CurrentState().rfind("Open", 0), 0u) << v._takarabako->CurrentState();
             EXPECT_FALSE(Shown(v._kakurenboSon));
         }},
    };
    return cases;
}

class VillageStartUp : public VillageFixture, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(VillageStartUp, RebuildsTheVillageFromTheFlags) {
    Enter(GetParam().quests);
    Village* v = V();
    // A fatal failure inside Enter returns only from Enter, so the village is checked again before
    // it is used.
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->_smoke);
    EXPECT_TRUE(v->_smoke->gameObject()->activeSelf());
    // The fog must already be at full strength when the player gets control, whatever the quests.
    EXPECT_FLOAT_EQ(v->_smoke->Alpha(), 1.f);
    GetParam().check(*v);
}

// The row's name replaces the default index, giving for example
// Flags/VillageStartUp.RebuildsTheVillageFromTheFlags/HusbandHome, which can be used as a filter.
INSTANTIATE_TEST_SUITE_P(Flags, VillageStartUp, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

using VillageVariables = VillageFixture;

// The 34 copies, each from its own flag; flags outside the list are not the dialogue's business.
TEST_F(VillageVariables, EveryCopiedFlagReachesTheDialogue) {
    auto all = Village::CopiedQuests();
    ASSERT_EQ(all.size(), 34u);
    // Completes indices 0, 2 and so on up to 32, 17 of the 34. Neighbours then differ, so a flag
    // copied into the variable next to it shows up, as does one that is set regardless.
    for (size_t i = 0; i < all.size(); i += 2)
        Progress().CompleteQuest(all[i]);
    // The quests are already in the progress, so the list is empty; the visit is needed because
    // the variables are filled at start-up.
    Enter({});
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(V()->StageFlowchart->GetBooleanVariable(all[i]), i % 2 == 0) << all[i];
}

} // namespace
} // namespace qh::village_testing
