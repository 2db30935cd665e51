/*
 * Plays the village's conversations with the moves a player has and checks what they leave behind.
 * Most tests go the same way: Enter sets the quests and places the hero, WalkInto takes him into a
 * named zone, PressSearch starts the block and TalkThrough answers until control returns. The
 * results are then read from the progress, the villagers and the trace of events. Progress and
 * trace carry over from one Enter to the next within a test, so a later visit builds on what the
 * earlier one achieved.
 */
#include "VillageFixture.h"

#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "game/events/EventMaskController.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"

#include <algorithm>

namespace qh::village_testing {
namespace {

using Q = QuestName;
using I = ItemName;
using Dir = CharacterDirection;

// Compares whole entries, so an expected line must match the spoken one exactly, punctuation
// included.
bool Contains(const std::vector<std::string>& all, const std::string& one) {
    return std::find(all.begin(), all.end(), one) != all.end();
}

// The -1 lies outside the range of an alpha, so a missing mask fails the checks for 0 and for 1
// instead of passing as uncovered.
float MaskAlpha() {
    auto* mask = EventMaskController::Find();
    return mask && mask->_canvasGroup ? mask->_canvasGroup->alpha : -1.f;
}

using VillageTalk = VillageFixture;

// Each villager through the player's own moves: walk up facing them, the balloon's zone takes
// the hero in, the search key starts their block, and control comes back when it ends.
TEST_F(VillageTalk, ThePriestAnswersAtTheChurchStep) {
    Enter({}, CharacterPosition::VILLAGE_INIT, Dir::DOWN);
    WalkInto({0, 1}, "Priest");
    PressSearch();
    TalkThrough();
    // The whole list is compared, so a second block started by the same key press would fail too.
    EXPECT_EQ(BlocksStarted(), std::vector<std::string>{"神父"});
    EXPECT_TRUE(Contains(Said(), "ようこそ、教会へ。"));
    EXPECT_TRUE(Hero()->IsBehavior());
    EXPECT_FALSE(EventManager::Instance()->IsDuringEvent());
}

TEST_F(VillageTalk, TheFishingMasterTurnsToTheHeroAndSendsHimToTheChief) {
    Enter({}, {700, -184, 0}, Dir::RIGHT);
    WalkInto({1, 0}, "FishingMaster");
    PressSearch();
    // The turn has to be looked at while the talk is still on, hence two frames and not
    // TalkThrough. The hero comes from the left, walking right, so facing him means WalkLeft.
    Frames(2);
    EXPECT_EQ(V()->_fishingMaster->SimpleAnimation()->CurrentState(), "WalkLeft");
    TalkThrough();
    EXPECT_EQ(BlocksStarted(), std::vector<std::string>{"つり名人"});
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::つり名人と話した));
    EXPECT_TRUE(Contains(Said(), "村長の家に古いつりざおがあったはずじゃ。村長に頼んでみるとよい。"));
}

TEST_F(VillageTalk, TheSonTalksByTheStoryAndTakesOnTheHelper) {
    Enter({}, {728, 4, 0}, Dir::UP);
    WalkInto({0, 1}, "KakurenboSon");
    PressSearch();
    TalkThrough();
    EXPECT_TRUE(Contains(Said(), "これからみんなで、かくれんぼするんだ！ ぼくが鬼なんだよ。"));
    // Without the story quest the son only chats, so the talk must not take on the quest by
    // itself.
    EXPECT_FALSE(Progress().HasCompletedQuest(Q::かくれんぼクエストを受けた));

    // Once the first chapter has begun he asks for help; the first option takes it on.
    Enter({Q::古い言い伝えを村長に話した}, {728, 4, 0}, Dir::UP);
    WalkInto({0, 1}, "KakurenboSon");
    PressSearch();
    TalkThrough({0});
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::かくれんぼクエストを受けた));
    // Choices are given by index; the text in the trace proves that option 0 really was the one
    // that accepts.
    EXPECT_EQ(trace->Named("option_chosen").back()["text"], "手伝う");
    // The list covers both visits: the same block ran twice, and what he said depended on the
    // progress.
    EXPECT_EQ(BlocksStarted(), (std::vector<std::string>{"かくれんぼ中の息子", "かくれんぼ中の息子"}));
}

// Found in this visit: one lower at once; found before: one lower at start-up; the son counts.
TEST_F(VillageTalk, HideAndSeekCountsEveryChildFound) {
    Enter({Q::古い言い伝えを村長に話した, Q::かくれんぼクエストを受けた}, {-320, -56, 0}, Dir::UP);
    EXPECT_EQ(V()->StageFlowchart->GetIntegerVariable(Village::KAKURENBO_COUNT), 3);
    WalkInto({0, 1}, "KakurenboGirl1");
    PressSearch();
    TalkThrough();
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::かくれんぼ中の女の子1を見つけた));
    EXPECT_FALSE(V()->_kakurenboGirl1->gameObject()->activeSelf());
    // 3 - 1 = 2 within the same visit, before any new start-up could have recounted.
    EXPECT_EQ(V()->StageFlowchart->GetIntegerVariable(Village::KAKURENBO_COUNT), 2);
    EXPECT_FLOAT_EQ(MaskAlpha(), 0.f);

    Enter({}, {728, 4, 0}, Dir::UP);
    // Start-up counts again from the completed quests, 3 - 1 = 2, so the girl found in the last
    // visit is not taken off twice.
    EXPECT_EQ(V()->StageFlowchart->GetIntegerVariable(Village::KAKURENBO_COUNT), 2);
    WalkInto({0, 1}, "KakurenboSon");
    PressSearch();
    TalkThrough();
    EXPECT_TRUE(Contains(Said(), "あと2人、かくれてるよ。"));

    // Two more found before entering bring the count to 3 - 3 = 0, and at 0 the talk with the son
    // completes the quest and he leaves.
    Enter({Q::かくれんぼ中の女の子2を見つけた, Q::かくれんぼ中の男の子1を見つけた}, {728, 4, 0}, Dir::UP);
    EXPECT_EQ(V()->StageFlowchart->GetIntegerVariable(Village::KAKURENBO_COUNT), 0);
    WalkInto({0, 1}, "KakurenboSon");
    PressSearch();
    TalkThrough();
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::かくれんぼクエストをクリアした));
    EXPECT_FALSE(V()->_kakurenboSon->gameObject()->activeSelf());
}

// Taking the watermelon gives it; hiding it is the block's (or the next visit's) business.
TEST_F(VillageTalk, TheWatermelonGoesWhenTheBlockSaysSo) {
    Enter({});
    // Runs the operation directly, with no block around it, so only its own effect is seen: the
    // item is given and the object stays.
    ASSERT_TRUE(V()->InvokeOperation("GetWatermelon"));
    EXPECT_TRUE(Progress().HasItem(I::スイカ));
    EXPECT_TRUE(V()->_watermelon->activeSelf());
    Enter({});
    EXPECT_FALSE(V()->_watermelon->activeSelf());

    // Needed for the second half: with the earlier progress kept, the watermelon would stay hidden
    // and there would be nothing to walk up to.
    Progress().Reset();
    Enter({}, {-64, 50, 0}, Dir::UP);
    ASSERT_TRUE(V()->_watermelon->activeSelf());
    WalkInto({0, 1}, "Zone");
    PressSearch();
    TalkThrough({0});
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::スイカを手に入れた));
    EXPECT_FALSE(V()->_watermelon->activeSelf());
    EXPECT_EQ(BlocksStarted().back(), "スイカ");
}

TEST_F(VillageTalk, FishingCatchesTheSweetfishBehindTheCover) {
    Enter({Q::つりざおを手に入れた, Q::つりの極意を聞いた}, {760, -237, 0}, Dir::RIGHT);
    // Enter completes quests but gives no items, so the rod is added by hand before the fishing
    // starts.
    Progress().AddItem(I::つりざお);
    WalkInto({1, 0}, "FishingPointEvent");
    PressSearch();
    TalkThrough({0});
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::魚を釣った));
    EXPECT_TRUE(Progress().HasItem(I::魚));
    // The rod is put away again at the end, while the splash object is left active.
    EXPECT_FALSE(V()->_tsurizao->activeSelf());
    EXPECT_TRUE(V()->_waterSplashAnim->gameObject()->activeSelf());
    // He entered at x 760; the fishing leaves him at 769.5 with y unchanged.
    EXPECT_NEAR(Hero()->Position().x, 769.5f, 0.5f);
    EXPECT_NEAR(Hero()->Position().y, -237, 0.5f);
    EXPECT_EQ(trace->Count("se") > 0, true);
    Seconds(1.2);
    EXPECT_FLOAT_EQ(MaskAlpha(), 0.f) << "the bars go once the fish is caught";
    // The line after the cast comes once the screen is uncovered again (0.75 + 0.5 + 0.75 s).
    double chosen = trace->Named("option_chosen").at(0)["t"];
    // Stays -1 if the line is never spoken, which makes the difference below negative and fails
    // the test. If it is spoken more than once, the last time counts.
    double next = -1;
    for (auto& e : trace->Named("say"))
        if (e["text"] == "……。")
            next = e["t"];
    // The three parts add up to 2.0 s, and 0.05 s is allowed for frame steps: an option chosen at
    // 10.00 needs the line at 11.95 or later.
    EXPECT_GE(next - chosen, 1.95);
}

TEST_F(VillageTalk, OverhearingThePairPlacesTheHeroBehindThem) {
    Enter({Q::古い言い伝えを村長に話した}, {139, 672, 0}, Dir::UP);
    WalkInto({0, 1}, "Touzoku");
    PressSearch();
    TalkThrough();
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::盗賊と闇商人の会話を聞いた));
    // The hero entered at (139, 672); the event itself moves him to this spot, so walking alone
    // does not explain it.
    EXPECT_NEAR(Hero()->Position().x, 128, 0.5f);
    EXPECT_NEAR(Hero()->Position().y, 667.5f, 0.5f);
    EXPECT_EQ(V()->_touzoku->Direction(), Dir::UP);
    EXPECT_FLOAT_EQ(MaskAlpha(), 0.f);
    EXPECT_TRUE(Contains(Said(), "ああ。中身は金の彫像だってうわさだ。"));
}

// Walking into the watcher's zone: covered, he walks down to y 725, speaks, vanishes; the zone
// does not fire again.
TEST_F(VillageTalk, TheWatcherIsMetOnceOnTheForestPath) {
    Enter({Q::家に帰ってきたおじいさんと話した, Q::盗賊と闇商人の会話を聞いた}, {128, 690, 0}, Dir::UP);
    // Fatal, because the script below walks into this zone and would only run into its timeout if
    // the zone were not armed.
    ASSERT_TRUE(V()->_meetKanshininEvent->activeSelf());
    // Holds up until the zone fires, lets go of the stick, then waits for the watcher's block to
    // start. The checks that follow therefore see the middle of the meeting, before any line has
    // been answered.
    Play(R"({"after": 0, "axis": [0, 1]}
{"waitFor": {"event": "reaching_zone", "name": "MeetKanshininEvent"}, "after": 0, "timeout": 5}
{"after": 0, "axis": [0, 0]}
{"waitFor": {"event": "block_started", "name": "監視人"}, "after": 0, "timeout": 15})");
    // The quest is complete as soon as he starts to speak, not when the talk ends.
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::監視人と会った));
    EXPECT_FALSE(V()->_meetKanshininEvent->activeSelf());
    EXPECT_NEAR(V()->_kanshinin->Position().y, 725, 0.5f);
    EXPECT_EQ(V()->_kanshinin->Direction(), Dir::DOWN);
    // He walked up from y 690, so 620 is where the event put him, below the watcher, who faces
    // down towards him.
    EXPECT_NEAR(Hero()->Position().y, 620, 0.5f);
    EXPECT_FLOAT_EQ(MaskAlpha(), 1.f);
    TalkThrough();
    EXPECT_FALSE(V()->_kanshinin->gameObject()->activeSelf());
    EXPECT_TRUE(V()->_warpAnim->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(MaskAlpha(), 0.f);
    EXPECT_TRUE(Hero()->IsBehavior());
    // Counted over the whole test, so the zone must not have fired again during the talk or after
    // it.
    EXPECT_EQ(trace->Count("reaching_zone"), 1u);
}

// The statue for the marketeer's sword, the curse, the priest, the apology and the fighter: the
// steel sword that the true ending needs.
TEST_F(VillageTalk, TheCursedSwordLeadsToTheSteelSwordForTheFighter) {
    const std::vector<std::string> stall = {Q::家に帰ってきたおじいさんと話した,
                                            Q::盗賊と闇商人の会話を聞いた, Q::監視人と会った,
                                            Q::金の彫像を手に入れた};
    // The quest in the list above and the item are kept separately, and the trade takes the item
    // away, so both have to be set.
    Progress().AddItem(I::金の彫像);
    Enter(stall, {688, 276, 0}, Dir::UP);
    WalkInto({0, 1}, "YamishouninShop");
    PressSearch();
    TalkThrough({0});
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::金の彫像を渡した));
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::呪われた剣を装備した));
    // The trade is a swap: the statue leaves the items as the cursed sword enters them.
    EXPECT_FALSE(Progress().HasItem(I::金の彫像));
    EXPECT_TRUE(Progress().HasItem(I::呪われた剣));
    EXPECT_EQ(trace->Named("se").size() > 0, true);

    // No quests are passed: the curse comes from the trade in the visit before, so these visits
    // have to stay in this order.
    Enter({}, CharacterPosition::VILLAGE_INIT, Dir::DOWN);
    WalkInto({0, 1}, "Priest");
    PressSearch();
    TalkThrough();
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::呪いを解いてもらった));
    EXPECT_FALSE(Progress().HasItem(I::呪われた剣));
    EXPECT_TRUE(V()->_uncurseAnim_1->activeSelf());
    // The marketeer is already at x -42 in the same visit, the place where start-up puts him once
    // the curse is lifted.
    EXPECT_NEAR(V()->_yamishounin->Position().x, -42, 0.5f);

    // Starts to the left of him, x -72 against -42, so that walking right leads into his zone.
    Enter({}, {-72, 515, 0}, Dir::RIGHT);
    WalkInto({1, 0}, "Yamishounin");
    PressSearch();
    TalkThrough();
    EXPECT_TRUE(Progress().HasItem(I::鋼の剣));
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::はがねの剣を手に入れた));

    // Telling of the monster is the only quest added here; the steel sword handed over comes from
    // the visit before.
    Enter({Q::森の魔物の話を村長に話した}, {182, 664, 0}, Dir::UP);
    WalkInto({0, 1}, "Fighter");
    PressSearch();
    TalkThrough({0});
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::剣士にはがねの剣を渡した));
    EXPECT_FALSE(Progress().HasItem(I::鋼の剣));
}

// The woman by the hiding bush knows about the children's secret base: where it is and how its
// switches work once the hide-and-seek is under way, and that it was solved once it is.
struct LadyCase {
    // Order matters for the printed name: the last quest is the one that tells the cases apart.
    std::vector<std::string> quests;
    // Must be the complete line as spoken, since it is looked up by exact match.
    const char* line;
};

void PrintTo(const LadyCase& c, std::ostream* os) {
    *os << (c.quests.empty() ? std::string("no quest") : c.quests.back());
}

class VillageLady : public VillageFixture, public ::testing::WithParamInterface<LadyCase> {};

TEST_P(VillageLady, TellsOfTheSecretBase) {
    // Both cases have the second girl found, so she is hidden and the talk is the woman's own.
    Enter(GetParam().quests, {-400, 600, 0}, Dir::RIGHT);
    WalkInto({1, 0}, "LadyA");
    PressSearch();
    TalkThrough();
    EXPECT_EQ(BlocksStarted(), std::vector<std::string>{"女性_A"});
    // On failure the lines that were really spoken are printed, which shows which branch was
    // taken.
    EXPECT_TRUE(Contains(Said(), GetParam().line)) << ::testing::PrintToString(Said());
}

// The names go by position: index 0 is the case before the trick is solved, so reordering the
// values would swap them, and a third case would repeat the second name.
INSTANTIATE_TEST_SUITE_P(
    Story, VillageLady,
    ::testing::Values(LadyCase{{Q::かくれんぼ中の女の子2を見つけた},
                               "教会の裏のどうくつを「ひみつきち」って呼んで、毎日あそびに行ってるのよ。"},
                      LadyCase{{Q::かくれんぼ中の女の子2を見つけた, Q::ひみつきちの仕掛けをクリアした},
                               "子どもたちのひみつきちの仕掛けを解いたんですって？"}),
    [](const auto& info) { return info.index == 0 ? "BeforeTheTrick" : "AfterTheTrick"; });

} // namespace
} // namespace qh::village_testing
