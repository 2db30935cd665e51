/*
 * Plays the carpenter's house as a player would: walking to him, searching, reading on, and
 * watching him turn lumber into a ladder. Quests and items are set before the house is entered,
 * and the tests then compare the stage, the dialogue, the timing of his routine and the saved
 * progress with what that state calls for. A second group checks, for this house and the witch's,
 * that scripts, search zones and stage operations agree on their names. The last test carries the
 * ladder on to the village and uses it there.
 */
#include "HouseFixture.h"

#include "game/events/CharacterPosition.h"
#include "game/events/SearchEvent.h"
#include "game/stage/CarpenterHouse.h"
#include "support/DialogueCommands.h"

namespace qh::house_testing {
namespace {

using Q = QuestName;
using I = ItemName;

// Tolerance in seconds for each step of the carpenter's routine. The steps are timed from one
// common start, so errors do not add up from step to step.
constexpr double FRAME = 0.05;

class CarpenterHouseTest : public HouseFixture {
protected:
    CarpenterHouse* House() const { return StageAs<CarpenterHouse>(); }
    bool EnterHouse() {
        return Enter(SceneName::CARPENTER_HOUSE, CharacterPosition::CARPENTER_HOUSE_EXIT, CharacterDirection::UP);
    }
    // Up the room to the carpenter at his place by the west wall.
    void GoToTheCarpenter() {
        // The order of the legs matters: first up from the door, then across to his column, then
        // up towards him. The last leg is what leaves the hero facing him for the search.
        WalkAlong(false, -100);
        WalkAlong(true, CarpenterHouse::WORKPLACE_X);
        WalkAlong(false, 100);
    }
};

// --- start-up -----------------------------------------------------------------------------------

struct CarpenterStart {
    // Becomes the last part of the test's name, so it may hold only letters and digits, as
    // GoogleTest requires.
    const char* name;
    std::vector<const char*> quests;
    bool lumberLaidOut;
};

// GoogleTest finds this overload by argument lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const CarpenterStart& c, std::ostream* os) {
    *os << c.name;
}

class CarpenterHouseStart : public CarpenterHouseTest, public ::testing::WithParamInterface<CarpenterStart> {};

TEST_P(CarpenterHouseStart, ShowsTheLumberOnceTheLadderIsMade) {
    const CarpenterStart& c = GetParam();
    // Done before entering, because the stage sets itself up from the progress it finds on
    // arrival.
    for (const char* q : c.quests)
        Progress().CompleteQuest(q);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    EXPECT_EQ(House()->_mokuzai->activeSelf(), c.lumberLaidOut);
    EXPECT_TRUE(House()->_carpenter->gameObject()->activeSelf());
    // The script branches on its own variables, so each must mirror the quest of the same name,
    // whether done or not.
    for (const char* q : {Q::ハシゴの情報を聞く, Q::木材を手に入れた, Q::ハシゴを手に入れた})
        EXPECT_EQ(House()->StageFlowchart->GetBooleanVariable(q), Progress().HasCompletedQuest(q)) << q;
}

INSTANTIATE_TEST_SUITE_P(
    States, CarpenterHouseStart,
    ::testing::Values(CarpenterStart{"NewGame", {}, false},
                      CarpenterStart{"LumberCarried", {Q::ハシゴの情報を聞く, Q::木材を手に入れた}, false},
                      CarpenterStart{"LadderMade", {Q::ハシゴの情報を聞く, Q::木材を手に入れた, Q::ハシゴを手に入れた}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Without lumber he only talks; what he says follows what the hero knows.
struct CarpenterTalk {
    const char* name;
    std::vector<const char*> quests;
    const char* says;
};

void PrintTo(const CarpenterTalk& c, std::ostream* os) {
    *os << c.name;
}

class CarpenterHouseTalk : public CarpenterHouseTest, public ::testing::WithParamInterface<CarpenterTalk> {};

TEST_P(CarpenterHouseTalk, WithoutLumberNoLadder) {
    const CarpenterTalk& c = GetParam();
    for (const char* q : c.quests)
        Progress().CompleteQuest(q);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    GoToTheCarpenter();
    // Taken after the entrance, whose own fades would otherwise be counted against the talk.
    size_t fades = trace->Count("fade");
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(SaidLine(c.says));
    EXPECT_FALSE(House()->_mokuzai->activeSelf());
    EXPECT_EQ(trace->Count("fade"), fades) << "no covered step";
    EXPECT_TRUE(Hero()->IsBehavior());
}

INSTANTIATE_TEST_SUITE_P(
    Story, CarpenterHouseTalk,
    ::testing::Values(CarpenterTalk{"Stranger", {}, "おう、いらっしゃい。ここはおれの仕事場だ。"},
                      CarpenterTalk{"AsksForALadder",
                                    {Q::ハシゴの情報を聞く},
                                    "村はずれの壊れた家なら、使える木材が残っているかもしれないぞ。"}),
    [](const auto& info) { return std::string(info.param.name); });

// The lumber becomes a ladder: the hero is put in front of the carpenter behind the cover and
// stays still while the carpenter works; the ladder is handed over at the end.
TEST_F(CarpenterHouseTest, TheCarpenterBuildsTheLadderFromTheLumber) {
    Complete({Q::ハシゴの情報を聞く, Q::木材を手に入れた});
    // The quest alone is not enough for the set-up: the item is put in the bag too, so that the
    // exchange at the end can be checked.
    Progress().AddItem(I::木材);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    CarpenterHouse* h = House();
    Npc* carpenter = h->_carpenter;
    GoToTheCarpenter();
    ASSERT_TRUE(Search());
    // Wait for the cover to come and then to go; waiting only for its end would pass at once,
    // before the fade had begun.
    ASSERT_TRUE(ReadUntil([] { return TransitionManager::Instance()->IsFade(); }, 10));
    ASSERT_TRUE(RunUntil([] { return !TransitionManager::Instance()->IsFade(); }, 5));
    // He was moved behind the cover, so the position is compared with the fixed spot and not with
    // where the walk ended.
    EXPECT_NEAR(Hero()->Position().x, CarpenterHouse::HASHIGO_WATCH_POSITION.x, 0.01f);
    EXPECT_NEAR(Hero()->Position().y, CarpenterHouse::HASHIGO_WATCH_POSITION.y, 0.01f);
    EXPECT_EQ(Hero()->Direction(), CharacterDirection::UP);
    EXPECT_EQ(carpenter->Direction(), CharacterDirection::LEFT);
    EXPECT_EQ(carpenter->GetStatus(), Character::Status::WALK);
    EXPECT_TRUE(h->_mokuzai->activeSelf());

    // The last line before he goes to work; after it the hero is kept still.
    const float startX = carpenter->Position().x;
    // Each entry pairs a step with the condition that marks it; the moments are compared with the
    // timetable below.
    Timeline work;
    work.Add("walks", [&] { return carpenter->Position().x > startX + 0.5f; });
    work.Add("atShelf", [&] { return carpenter->Position().x >= CarpenterHouse::TOOL_SHELF_X - 0.01f; });
    work.Add("looksUp", [&] { return carpenter->Direction() == CharacterDirection::UP; });
    // Being left of the shelf is also true before he sets out, so this counts only once he has
    // reached it.
    work.Add("walksBack", [&] {
        return work.at.count("atShelf") && carpenter->Position().x < CarpenterHouse::TOOL_SHELF_X - 0.5f;
    });
    // He starts at the workplace as well, so the way back must have begun before arriving there
    // means anything.
    work.Add("back", [&] {
        return work.at.count("walksBack") && carpenter->Position().x <= CarpenterHouse::WORKPLACE_X + 0.01f;
    });
    work.Add("hop1", [&] { return carpenter->JumpCount() >= 1; });
    work.Add("hammer", [&] { return Traced("se", "name", "effect_hammer"); });
    // Each round has two hops, so the third hop is the start of the second round.
    work.Add("hop2", [&] { return carpenter->JumpCount() >= 3; });
    // His first Find came with the lumber, at the start of the talk.
    work.Add("find", [&] { return TracedCount("balloon", "owner", "Carpenter") >= 2; });
    // Tied to the second balloon, so that an earlier turn downwards is not taken for the one that
    // ends the routine.
    work.Add("facesHero", [&] { return work.at.count("find") && carpenter->Direction() == CharacterDirection::DOWN; });
    work.Add("ladderBlock", [&] { return Traced("block_started", "name", "ハシゴを手に入れる"); });
    bool stillAllAlong = true;
    // Not a step but a watch: it returns false so that it is never met, and notes whether the hero
    // could move at some moment before the ladder block starts.
    work.Add("heroStill", [&] {
        if (!work.at.count("ladderBlock") && Hero()->IsBehavior())
            stillAllAlong = false;
        return false;
    });
    // Reads the talk to its end. The recording begins after it, so the lines still to be read do
    // not get in the way of the timing.
    ASSERT_TRUE(ReadUntil([this] { return !CurrentStage()->StageFlowchart->HasExecutingBlocks(); }, 10));
    ASSERT_TRUE(RunRecording(work, [&] { return work.at.count("ladderBlock") > 0; }, 30));
    // The routine starts with the last command of the talk, as the talk ends.
    work.at["talkOver"] = TracedAt("block_finished", "name", "大工");
    EXPECT_TRUE(stillAllAlong) << "the hero may not walk off while the carpenter works";
    EXPECT_EQ(carpenter->JumpCount(), 4) << "two rounds of two hops";
    // Seconds for one way between workplace and shelf at 75 units a second; a distance of 150
    // would take 2 s.
    const double walk = (CarpenterHouse::TOOL_SHELF_X - CarpenterHouse::WORKPLACE_X) / 75.0;
    // Seconds since the end of the talk: 1.5 s of waiting, the walk, 2 s at the shelf, the walk
    // back, 1.5 s until the first hop, 1.75 s until the second round, then 2 s, 2 s and 0.5 s to
    // the last three steps. With a walk of 2 s the ladder block would start at 15.25 s.
    const std::pair<const char*, double> steps[] = {
        {"walks", 1.5},
        {"atShelf", 1.5 + walk},
        {"looksUp", 1.5 + walk},
        {"walksBack", 3.5 + walk},
        {"back", 3.5 + 2 * walk},
        {"hop1", 5.0 + 2 * walk},
        {"hammer", 5.25 + 2 * walk},
        {"hop2", 6.75 + 2 * walk},
        {"find", 8.75 + 2 * walk},
        {"facesHero", 10.75 + 2 * walk},
        {"ladderBlock", 11.25 + 2 * walk},
    };
    for (auto& [step, at] : steps)
        EXPECT_NEAR(work.Between("talkOver", step), at, FRAME) << step;

    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Hero()->IsBehavior());
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::ハシゴを手に入れた));
    // The whole bag is compared, which shows both that the ladder came and that the lumber went.
    EXPECT_EQ(Progress().ItemData, std::vector<std::string>{I::ハシゴ});
    // Read back from the save, since progress in memory alone would not show that the hand-over
    // was stored.
    GameData saved = SavedProgress();
    EXPECT_TRUE(saved.HasCompletedQuest(Q::ハシゴを手に入れた));
    EXPECT_EQ(saved.ItemData, std::vector<std::string>{I::ハシゴ});
}

// --- both houses' content -----------------------------------------------------------------------

struct ContentCase {
    const char* scene;
    Vec3 inside;
    std::vector<const char*> blocks; // every block the script starts
};

void PrintTo(const ContentCase& c, std::ostream* os) {
    *os << c.scene;
}

class HouseContent : public HouseFixture, public ::testing::WithParamInterface<ContentCase> {};

// A typo on either side would leave a search silent or a quest unfinished.
TEST_P(HouseContent, EveryBlockZoneAndCommandMeetsTheScript) {
    const ContentCase& c = GetParam();
    ASSERT_TRUE(Enter(c.scene, c.inside, CharacterDirection::UP));
    ASSERT_TRUE(WaitControllable());
    Stage* stage = CurrentStage();
    // Looked up by name, so a block renamed in the script fails here and not silently in play.
    for (const char* b : c.blocks)
        EXPECT_NE(stage->StageFlowchart->FindBlock(b), nullptr) << b;
    auto calls = qh::testing::DialogueCommands(*stage->StageFlowchart);
    // Without this an empty list would let the loop below pass without checking a single command.
    EXPECT_FALSE(calls.empty());
    for (auto& [name, line] : calls)
        EXPECT_TRUE(stage->HasOperation(name)) << c.scene << ".yarn:" << line << " calls " << name;
    // Counts operations and not zones: a zone with two operations adds two.
    size_t zones = 0;
    for (SearchEvent* z : SceneManager::Current()->FindObjectsOfType<SearchEvent>())
        for (auto& op : z->Event().OperationNames()) {
            ++zones;
            EXPECT_TRUE(stage->HasOperation(op)) << z->gameObject()->name() << " calls " << op;
        }
    // One block may lack a zone, such as the ladder block that the carpenter's routine starts by
    // itself. His house lists five blocks, so at least four operations are needed.
    EXPECT_GE(zones, c.blocks.size() - 1) << "a zone for each thing to talk to or search";
}

INSTANTIATE_TEST_SUITE_P(
    Houses, HouseContent,
    ::testing::Values(ContentCase{SceneName::WITCH_HOUSE,
                                  CharacterPosition::WITCH_HOUSE_EXIT,
                                  {"ニワトリ", "魔法使い", "薬品棚", "本棚", "メモ1", "メモ2", "メモ3", "日記", "釜", "薪"}},
                      ContentCase{SceneName::CARPENTER_HOUSE,
                                  CharacterPosition::CARPENTER_HOUSE_EXIT,
                                  {"大工", "棚", "ひきだし", "料理", "ハシゴを手に入れる"}}),
    [](const auto& info) { return std::string(info.param.scene); });

} // namespace
} // namespace qh::house_testing

namespace qh::house_testing {
namespace {

// The ladder made here is the one the village's high wall takes.
TEST_F(CarpenterHouseTest, TheLadderGoesUpOnTheVillagesHighWall) {
    // The ladder is earned by playing the scene and not put into the bag, so the item handed over
    // here is the very one the village has to accept.
    Complete({Q::ハシゴの情報を聞く, Q::木材を手に入れた});
    Progress().AddItem(I::木材);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    GoToTheCarpenter();
    ASSERT_TRUE(Search());
    // The limit is generous because the talk and the whole building routine fall within this wait.
    ASSERT_TRUE(ReadUntil([this] { return Progress().HasItem(I::ハシゴ); }, 60));
    ASSERT_TRUE(ReadOn());

    // In the village, below the wall, facing it.
    ASSERT_TRUE(Enter(SceneName::VILLAGE, {520, 830, 0}, CharacterDirection::UP));
    ASSERT_TRUE(WaitControllable());
    // Walks up to the wall, which leaves the hero facing it for the search.
    WalkAlong(false, 900);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    EXPECT_EQ(BlocksStarted().back(), "ハシゴ壁");
    ASSERT_TRUE(Menu().IsShow()) << "the ladder is offered";
    // The first choice uses the ladder.
    ASSERT_TRUE(Choose(0));
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::ハシゴを使った));
    // The ladder is used up: it stays at the wall as a finished quest and leaves the bag.
    EXPECT_FALSE(Progress().HasItem(I::ハシゴ));
}

} // namespace
} // namespace qh::house_testing
