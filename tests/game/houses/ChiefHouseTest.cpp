#include "HouseFixture.h"

#include "engine/render/Animator.h"
#include "game/events/CharacterPosition.h"
#include "game/stage/BrokenHouse.h"
#include "game/stage/ChiefHouse_1F.h"
#include "game/stage/ChiefHouse_2F.h"
#include "support/DialogueCommands.h"
#include "support/SavedFile.h"

namespace qh::house_testing {
namespace {

using Q = QuestName;
using CP = CharacterPosition;

class ChiefHouse : public HouseFixture {
protected:
    // The way the village's doors hand the hero over.
    bool EnterGroundFloor() { return Enter(SceneName::CHIEF_HOUSE_1F, CP::CHIEF_HOUSE_EXIT, CharacterDirection::UP); }
    bool EnterUpperFloor() { return Enter(SceneName::CHIEF_HOUSE_2F, CP::CHIEF_HOUSE_2F_STAIR, CharacterDirection::UP); }
    bool EnterBrokenHouse() {
        return Enter(SceneName::BROKEN_HOUSE, CP::BROKEN_HOUSE_EXIT, CharacterDirection::DOWN);
    }
    ChiefHouse_1F* GroundFloor() const { return StageAs<ChiefHouse_1F>(); }
    ChiefHouse_2F* UpperFloor() const { return StageAs<ChiefHouse_2F>(); }
    BrokenHouse* Broken() const { return StageAs<BrokenHouse>(); }
    bool Variable(const std::string& name) const { return CurrentStage()->StageFlowchart->GetBooleanVariable(name); }
    bool HasVariable(const std::string& name) const { return CurrentStage()->StageFlowchart->HasVariable(name); }

    // The progress as the save file on disk holds it.
    GameData Saved() const { return testing::ReadSaveFile().GameData; }

    // Up to the chief from the door, facing him from below.
    void WalkToTheChief() {
        WalkAlong(false, ChiefHouse_1F::TALK_POSITION.y);
        WalkAlong(true, ChiefHouse_1F::TALK_POSITION.x);
        Turn(CharacterDirection::UP);
    }
    // Holds the stick that way until the hero has turned (a touch may fall between two steps).
    void Turn(CharacterDirection dir) {
        const Vec2 stick[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
        Stick(stick[(int)dir].x, stick[(int)dir].y);
        RunUntil([&] { return Hero()->Direction() == dir; }, 0.3);
        Stick(0, 0);
        Frames(3);
    }
    // Talks to whoever the hero faces and reads to the end (taking the first option of a menu).
    void TalkThrough() {
        ASSERT_TRUE(Search()) << "nothing to talk to here";
        ASSERT_TRUE(ReadOn());
        while (Menu().IsShow()) {
            ASSERT_TRUE(Choose(0));
            ASSERT_TRUE(ReadOn());
        }
    }
    // Walks into a scene-exit trigger along one axis until the next scene has started.
    bool TakeTheStairs(bool up, const std::string& target) {
        Stick(0, up ? 1.f : -1.f);
        bool switched = RunUntil([&] { return SceneManager::Current()->IsLoaded(target) && CurrentStage(); }, 5);
        Stick(0, 0);
        return switched && WaitControllable();
    }
    const Trace::Fields* LastPlaced() const {
        static Trace::Fields last;
        auto placed = trace->Named("hero_placed");
        if (placed.empty())
            return nullptr;
        last = placed.back();
        return &last;
    }
    void ExpectPlaced(const std::string& scene, Vec3 at, CharacterDirection dir) {
        const Trace::Fields* placed = LastPlaced();
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ((*placed)["scene"], scene);
        EXPECT_NEAR((*placed)["position"][0].get<float>(), at.x, 0.01f) << scene;
        EXPECT_NEAR((*placed)["position"][1].get<float>(), at.y, 0.01f) << scene;
        EXPECT_EQ((*placed)["direction"], (int)dir) << scene;
        EXPECT_NEAR(Hero()->Position().x, at.x, 0.5f) << scene;
        EXPECT_NEAR(Hero()->Position().y, at.y, 0.5f) << scene;
        EXPECT_EQ(Hero()->Direction(), dir) << scene;
    }
};

// --- start-up -----------------------------------------------------------------------------------

struct StartCase {
    const char* scene;
    Vec3 at;
    CharacterDirection dir;
    std::vector<const char*> copied; // into same-named dialogue variables
    std::vector<const char*> notCopied;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.scene;
}

class ChiefHouseStartUp : public ChiefHouse, public ::testing::WithParamInterface<StartCase> {};

// Each copied flag reaches its variable, set or not; the flags the scene's reactions complete
// without a variable stay out of the dialogue.
TEST_P(ChiefHouseStartUp, CopiesItsFlagsIntoTheDialogue) {
    const StartCase& c = GetParam();
    for (size_t i = 0; i < c.copied.size(); i += 2)
        Progress().CompleteQuest(c.copied[i]);
    ASSERT_TRUE(Enter(c.scene, c.at, c.dir));
    ASSERT_TRUE(WaitControllable());
    for (size_t i = 0; i < c.copied.size(); ++i) {
        EXPECT_TRUE(HasVariable(c.copied[i])) << c.copied[i];
        EXPECT_EQ(Variable(c.copied[i]), i % 2 == 0) << c.copied[i];
    }
    for (const char* q : c.notCopied)
        EXPECT_FALSE(HasVariable(q)) << q;
    ExpectPlaced(c.scene, c.at, c.dir);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ChiefHouseStartUp,
    ::testing::Values(
        StartCase{SceneName::CHIEF_HOUSE_1F,
                  CP::CHIEF_HOUSE_EXIT,
                  CharacterDirection::UP,
                  {Q::つり名人と話した, Q::つりざおを手に入れた, Q::神父から古い言い伝えを聞いた,
                   Q::古い言い伝えを村長に話した, Q::壊れた家のことを聞いた, Q::壊れた家のカギを手に入れた,
                   Q::入れ歯を渡した, Q::森の魔物の話を聞いた, Q::森の魔物の話を村長に話した},
                  {Q::つりざおをもらう許可を得た}},
        StartCase{SceneName::CHIEF_HOUSE_2F,
                  CP::CHIEF_HOUSE_2F_STAIR,
                  CharacterDirection::UP,
                  {Q::つりざおをもらう許可を得た, Q::つりざおを手に入れた, Q::ふしぎな水晶を手に入れた,
                   Q::ねこじゃらしを手に入れた, Q::家ネコにねこじゃらしを使った},
                  {}},
        StartCase{SceneName::BROKEN_HOUSE,
                  CP::BROKEN_HOUSE_EXIT,
                  CharacterDirection::DOWN,
                  {Q::かくれんぼクエストを受けた, Q::かくれんぼ中の男の子1を見つけた},
                  {Q::木材を手に入れた}}),
    [](const auto& info) { return std::string(info.param.scene); });

// The boy only ever shows through the find; the lumber lies there until it is taken.
TEST_F(ChiefHouse, TheBrokenHouseShowsTheLumberUntilTakenAndNeverTheBoyAtItsStart) {
    struct Case {
        std::vector<const char*> quests;
        bool lumber;
    };
    const Case cases[] = {
        {{}, true},
        {{Q::かくれんぼクエストを受けた}, true},
        {{Q::かくれんぼクエストを受けた, Q::かくれんぼ中の男の子1を見つけた}, true},
        {{Q::木材を手に入れた}, false},
        {{Q::かくれんぼクエストを受けた, Q::かくれんぼ中の男の子1を見つけた, Q::木材を手に入れた}, false},
    };
    for (const Case& c : cases) {
        Progress().Reset();
        for (const char* q : c.quests)
            Progress().CompleteQuest(q);
        ASSERT_TRUE(EnterBrokenHouse());
        ASSERT_TRUE(WaitControllable());
        EXPECT_EQ(Broken()->_mokuzai->activeSelf(), c.lumber) << c.quests.size() << " quests";
        EXPECT_FALSE(Broken()->_boy->gameObject()->activeSelf()) << c.quests.size() << " quests";
        EXPECT_TRUE(Broken()->_doorAnim->IsPlaying("Closed"));
    }
}

// --- the chief --------------------------------------------------------------------------------

// The rod lies upstairs from the start, but is only handed over once the chief has said so; the
// stairs join the floors both ways and the save file keeps what happened.
TEST_F(ChiefHouse, TheRodIsTakenUpstairsOnlyAfterTheChiefPermitsIt) {
    Complete({Q::つり名人と話した});
    ASSERT_TRUE(EnterUpperFloor());
    ASSERT_TRUE(WaitControllable());
    // Round the bed and up to the chest of drawers.
    WalkAlong(false, -120);
    WalkAlong(true, -80);
    WalkAlong(false, -55);
    Turn(CharacterDirection::UP);
    TalkThrough();
    EXPECT_FALSE(Progress().HasItem(ItemName::つりざお)) << "not without the chief's word";
    EXPECT_FALSE(Progress().HasCompletedQuest(Q::つりざおを手に入れた));
    EXPECT_EQ(BlocksStarted().back(), "タンス");

    // Downstairs to ask him.
    WalkAlong(true, 7);
    WalkAlong(false, -200);
    ASSERT_TRUE(TakeTheStairs(false, SceneName::CHIEF_HOUSE_1F));
    ExpectPlaced(SceneName::CHIEF_HOUSE_1F, CP::CHIEF_HOUSE_1F_STAIR, CharacterDirection::DOWN);
    auto sounds = Sounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "system_stair");
    WalkAlong(false, ChiefHouse_1F::TALK_POSITION.y);
    WalkToTheChief();
    TalkThrough();
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::つりざおをもらう許可を得た));
    EXPECT_FALSE(HasVariable(Q::つりざおをもらう許可を得た));
    EXPECT_NE(std::find(BlocksStarted().begin(), BlocksStarted().end(), "村長_つりざお"), BlocksStarted().end());

    // Up again: now the drawers give the rod.
    WalkAlong(true, CP::CHIEF_HOUSE_1F_STAIR.x);
    ASSERT_TRUE(TakeTheStairs(true, SceneName::CHIEF_HOUSE_2F));
    ExpectPlaced(SceneName::CHIEF_HOUSE_2F, CP::CHIEF_HOUSE_2F_STAIR, CharacterDirection::UP);
    EXPECT_TRUE(Variable(Q::つりざおをもらう許可を得た));
    WalkAlong(false, -120);
    WalkAlong(true, -80);
    WalkAlong(false, -55);
    Turn(CharacterDirection::UP);
    TalkThrough();
    EXPECT_TRUE(Progress().HasItem(ItemName::つりざお));
    EXPECT_TRUE(Variable(Q::つりざおを手に入れた));
    GameData saved = Saved();
    EXPECT_TRUE(saved.HasCompletedQuest(Q::つりざおをもらう許可を得た));
    EXPECT_TRUE(saved.HasCompletedQuest(Q::つりざおを手に入れた));
    EXPECT_TRUE(saved.HasItem(ItemName::つりざお));
    // A second look finds the empty place.
    size_t before = trace->Count("item_added");
    TalkThrough();
    EXPECT_EQ(trace->Count("item_added"), before);
}

// The legend told: the chief has the hero stand before him behind a covered screen, the screen
// dims and clears again while he remembers, and the village's first chapter opens at its next start.
TEST_F(ChiefHouse, TheLegendToldOpensTheFirstChapterInTheVillage) {
    Complete({Q::つり名人と話した, Q::つりざおをもらう許可を得た, Q::つりざおを手に入れた, Q::神父から古い言い伝えを聞いた});
    ASSERT_TRUE(EnterGroundFloor());
    ASSERT_TRUE(WaitControllable());
    WalkAlong(false, 0);
    WalkAlong(true, 20); // beside the chief, facing him from the left
    Turn(CharacterDirection::RIGHT);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadUntil([] { return TransitionManager::Instance()->IsFade(); }, 20)) << "no cover for the talk";
    ASSERT_TRUE(RunUntil([] { return !TransitionManager::Instance()->IsFade(); }, 5));
    ChiefHouse_1F* house = GroundFloor();
    EXPECT_NEAR(Hero()->Position().x, ChiefHouse_1F::TALK_POSITION.x, 0.01f);
    EXPECT_NEAR(Hero()->Position().y, ChiefHouse_1F::TALK_POSITION.y, 0.01f);
    EXPECT_TRUE(Hero()->SimpleAnimation()->IsPlaying("IdleUp"));
    EXPECT_EQ(house->_chief->Direction(), CharacterDirection::DOWN);
    EXPECT_TRUE(house->_chief->SimpleAnimation()->IsPlaying("WalkDown"));

    // The dimming: its uncover starts 0.5 s after its cover, so the screen never goes black.
    ASSERT_TRUE(ReadUntil([] { return TransitionManager::Instance()->IsFade(); }, 20)) << "no dimming";
    float darkest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            darkest = std::max(darkest, TransitionManager::Instance()->CoverAlpha());
            return !TransitionManager::Instance()->IsFade();
        },
        5));
    auto fades = trace->Named("fade");
    ASSERT_GE(fades.size(), 2u);
    auto cover = fades[fades.size() - 2], uncover = fades.back();
    EXPECT_EQ(cover["kind"], "cover");
    EXPECT_EQ(uncover["kind"], "uncover");
    EXPECT_FLOAT_EQ(cover["duration"].get<float>(), 1.5f);
    EXPECT_FLOAT_EQ(uncover["duration"].get<float>(), 1.5f);
    EXPECT_NEAR(uncover["t"].get<double>() - cover["t"].get<double>(), 0.5, 0.05);
    EXPECT_NEAR(Time::time() - cover["t"].get<double>(), 2.0, 0.05)
        << "over when the 1.5 s uncover started at 0.5 s ends";
    EXPECT_GT(darkest, 0.2f);
    EXPECT_LT(darkest, 0.5f);
    EXPECT_FLOAT_EQ(TransitionManager::Instance()->CoverAlpha(), 0.f);

    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::古い言い伝えを村長に話した));
    EXPECT_TRUE(Variable(Q::古い言い伝えを村長に話した));
    EXPECT_TRUE(Hero()->IsBehavior());

    // Out to the village: the bridge is cleared and the carpenter gone to his work.
    WalkAlong(true, -16);
    WalkAlong(false, -230);
    ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::VILLAGE); }, 5));
    ASSERT_TRUE(WaitControllable());
    ExpectPlaced(SceneName::VILLAGE, CP::CHIEF_HOUSE_ENTRANCE, CharacterDirection::DOWN);
    Village* village = StageAs<Village>();
    EXPECT_FALSE(village->_carpenter->gameObject()->activeSelf());
    EXPECT_TRUE(village->_afterDaisha->activeSelf());
    EXPECT_FALSE(village->_beforeDaisha->activeSelf());
}

// The forest monster told: the fighter waits in the village square at the village's next start.
TEST_F(ChiefHouse, TheMonsterToldSendsTheFighterToTheSquare) {
    Complete({Q::つり名人と話した, Q::つりざおを手に入れた, Q::神父から古い言い伝えを聞いた, Q::古い言い伝えを村長に話した,
              Q::入れ歯を渡した, Q::森の魔物の話を聞いた});
    ASSERT_TRUE(EnterGroundFloor());
    ASSERT_TRUE(WaitControllable());
    WalkToTheChief();
    TalkThrough();
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::森の魔物の話を村長に話した));
    EXPECT_TRUE(Variable(Q::森の魔物の話を村長に話した));
    EXPECT_TRUE(Saved().HasCompletedQuest(Q::森の魔物の話を村長に話した));
    ASSERT_TRUE(Enter(SceneName::VILLAGE, CP::CHIEF_HOUSE_ENTRANCE, CharacterDirection::DOWN));
    ASSERT_TRUE(WaitControllable());
    Npc* fighter = StageAs<Village>()->_fighter;
    EXPECT_TRUE(fighter->gameObject()->activeSelf());
    EXPECT_NEAR(fighter->Position().x, 182, 0.01f);
    EXPECT_NEAR(fighter->Position().y, 692, 0.01f);
}

// --- the broken house ---------------------------------------------------------------------------

// The key from the chief opens the broken house's door in the village and takes the hero in.
TEST_F(ChiefHouse, TheChiefsKeyOpensTheBrokenHouse) {
    Complete({Q::つり名人と話した, Q::つりざおを手に入れた, Q::壊れた家のことを聞いた});
    ASSERT_TRUE(EnterGroundFloor());
    ASSERT_TRUE(WaitControllable());
    WalkToTheChief();
    TalkThrough();
    EXPECT_TRUE(Progress().HasItem(ItemName::壊れた家のカギ));
    EXPECT_TRUE(Variable(Q::壊れた家のカギを手に入れた));
    EXPECT_TRUE(Saved().HasItem(ItemName::壊れた家のカギ));

    // In front of the broken house: its door now opens.
    ASSERT_TRUE(Enter(SceneName::VILLAGE, CP::BROKEN_HOUSE_ENTRANCE, CharacterDirection::UP));
    ASSERT_TRUE(WaitControllable());
    Turn(CharacterDirection::UP);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadUntil([] { return SceneManager::Current()->IsLoaded(SceneName::BROKEN_HOUSE); }, 10));
    ASSERT_TRUE(WaitControllable());
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::壊れた家のドアを開けた));
    ExpectPlaced(SceneName::BROKEN_HOUSE, CP::BROKEN_HOUSE_EXIT, CharacterDirection::DOWN);
}

// Found only while the game of hide-and-seek runs: he jumps out in front of the hero, the find is
// kept, he runs off, and the village counts one child fewer at its next start.
TEST_F(ChiefHouse, TheHidingBoyIsFoundInTheDrawersAndTheVillageCountsHim) {
    Complete({Q::古い言い伝えを村長に話した, Q::壊れた家のドアを開けた});
    auto countInTheVillage = [this] {
        EXPECT_TRUE(Enter(SceneName::VILLAGE, CP::BROKEN_HOUSE_ENTRANCE, CharacterDirection::DOWN));
        EXPECT_TRUE(WaitControllable());
        return CurrentStage()->StageFlowchart->GetIntegerVariable(Village::KAKURENBO_COUNT);
    };
    auto searchTheDrawers = [this] {
        WalkAlong(false, 75);
        WalkAlong(true, 96);
        Turn(CharacterDirection::UP);
        ASSERT_TRUE(Search());
    };

    // Before the game has begun the drawers only creak.
    ASSERT_TRUE(EnterBrokenHouse());
    ASSERT_TRUE(WaitControllable());
    searchTheDrawers();
    ASSERT_TRUE(ReadOn());
    EXPECT_FALSE(Broken()->_boy->gameObject()->activeSelf());
    EXPECT_FALSE(Progress().HasCompletedQuest(Q::かくれんぼ中の男の子1を見つけた));

    Complete({Q::かくれんぼクエストを受けた});
    int before = countInTheVillage();
    ASSERT_TRUE(EnterBrokenHouse());
    ASSERT_TRUE(WaitControllable());
    searchTheDrawers();
    BrokenHouse* house = Broken();
    ASSERT_TRUE(ReadUntil([house] { return house->_boy->gameObject()->activeSelf(); }, 10));
    EXPECT_NEAR(Hero()->Position().x, BrokenHouse::FIND_BOY_POSITION.x, 0.01f);
    EXPECT_NEAR(Hero()->Position().y, BrokenHouse::FIND_BOY_POSITION.y, 0.01f);
    EXPECT_TRUE(Hero()->SimpleAnimation()->IsPlaying("IdleUp"));
    EXPECT_GT(house->_boy->Position().y, Hero()->Position().y) << "between the hero and the drawers";
    ASSERT_TRUE(RunUntil([] { return !TransitionManager::Instance()->IsFade(); }, 5));
    EXPECT_FALSE(Progress().HasCompletedQuest(Q::かくれんぼ中の男の子1を見つけた)) << "not before his lines";
    ASSERT_TRUE(ReadUntil([house] { return !house->_boy->gameObject()->activeSelf(); }, 20));
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::かくれんぼ中の男の子1を見つけた));
    EXPECT_TRUE(Variable(Q::かくれんぼ中の男の子1を見つけた));
    auto balloons = trace->Named("balloon");
    bool boyStartled = false;
    for (auto& b : balloons)
        boyStartled = boyStartled || (b["owner"] == "KakurenboBoy1" && b["type"] == "Bikkuri");
    EXPECT_TRUE(boyStartled);
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Saved().HasCompletedQuest(Q::かくれんぼ中の男の子1を見つけた));

    EXPECT_EQ(countInTheVillage(), before - 1);
}

// Taken once: the pile goes with its search zone, and stays gone.
TEST_F(ChiefHouse, TheLumberIsTakenAndStaysGone) {
    ASSERT_TRUE(EnterBrokenHouse());
    ASSERT_TRUE(WaitControllable());
    WalkAlong(false, 42);
    WalkAlong(true, -32);
    Turn(CharacterDirection::UP);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    ASSERT_TRUE(Menu().IsShow());
    ASSERT_TRUE(Choose(1)); // leave it
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Broken()->_mokuzai->activeSelf());
    EXPECT_FALSE(Progress().HasItem(ItemName::木材));
    TalkThrough(); // take it
    EXPECT_FALSE(Broken()->_mokuzai->activeSelf());
    EXPECT_TRUE(Progress().HasItem(ItemName::木材));
    EXPECT_TRUE(Saved().HasCompletedQuest(Q::木材を手に入れた));
    EXPECT_FALSE(Search()) << "nothing left to search there";
}

// Out through the house's own door: it opens, creaks, and the village takes the hero in front
// of the house facing down.
TEST_F(ChiefHouse, LeavingTheBrokenHouseThroughItsDoor) {
    ASSERT_TRUE(EnterBrokenHouse());
    ASSERT_TRUE(WaitControllable());
    Turn(CharacterDirection::UP);
    size_t soundsBefore = Sounds().size();
    PressKey("Return");
    EXPECT_TRUE(Broken()->_doorAnim->IsPlaying("Opening"));
    ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::VILLAGE); }, 5));
    EXPECT_FALSE(SceneManager::Current()->IsLoaded(SceneName::BROKEN_HOUSE));
    ASSERT_TRUE(WaitControllable());
    ExpectPlaced(SceneName::VILLAGE, CP::BROKEN_HOUSE_ENTRANCE, CharacterDirection::DOWN);
    auto sounds = Sounds();
    ASSERT_GE(sounds.size(), soundsBefore + 2);
    EXPECT_EQ(sounds[soundsBefore], "system_open_wood_door1") << "as the screen starts to cover";
    EXPECT_EQ(sounds[soundsBefore + 1], "system_close_wood_door1") << "as the village starts to show";
    EXPECT_FALSE(EventManager::Instance()->IsDuringEvent());
}

// --- content --------------------------------------------------------------------------------------

struct ContentCase {
    const char* scene;
    Vec3 at;
    std::vector<const char*> blocks; // started by the script
};

void PrintTo(const ContentCase& c, std::ostream* os) {
    *os << c.scene;
}

class ChiefHouseContent : public ChiefHouse, public ::testing::WithParamInterface<ContentCase> {};

// The script starts its blocks by name, the blocks and the map's zones call the script back by
// name: a typo on either side would leave the chief silent or a quest unfinished.
TEST_P(ChiefHouseContent, EveryBlockAndOperationNamedExists) {
    const ContentCase& c = GetParam();
    ASSERT_TRUE(Enter(c.scene, c.at, CharacterDirection::UP));
    ASSERT_TRUE(WaitControllable());
    Stage* stage = CurrentStage();
    for (const char* b : c.blocks)
        EXPECT_NE(stage->StageFlowchart->FindBlock(b), nullptr) << b;
    size_t calls = 0;
    for (auto& [name, line] : testing::DialogueCommands(*stage->StageFlowchart)) {
        ++calls;
        EXPECT_TRUE(stage->HasOperation(name)) << c.scene << ".yarn:" << line << " calls " << name;
    }
    EXPECT_GT(calls, 0u);
    size_t zones = 0;
    for (SearchEvent* z : SceneManager::Current()->FindObjectsOfType<SearchEvent>())
        for (auto& op : z->Event().OperationNames()) {
            ++zones;
            EXPECT_TRUE(stage->HasOperation(op)) << z->gameObject()->name() << " calls " << op;
        }
    EXPECT_GE(zones, c.blocks.size());
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ChiefHouseContent,
    ::testing::Values(ContentCase{SceneName::CHIEF_HOUSE_1F, CP::CHIEF_HOUSE_EXIT, {"村長", "タンス"}},
                      ContentCase{SceneName::CHIEF_HOUSE_2F,
                                  CP::CHIEF_HOUSE_2F_STAIR,
                                  {"タンス", "本棚", "本", "望遠鏡", "家ネコ"}},
                      ContentCase{SceneName::BROKEN_HOUSE, CP::BROKEN_HOUSE_EXIT, {"タンス", "木材"}}),
    [](const auto& info) { return std::string(info.param.scene); });

} // namespace
} // namespace qh::house_testing
