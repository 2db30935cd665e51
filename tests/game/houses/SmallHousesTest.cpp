/*
 * Walks the hero through the houses around the village: out of each doorway and back in, against
 * the walls, through a switch that fails, and into the talks of the fighter, the old couple and
 * the family. The parameterised fixtures run one course over a table of houses or story states.
 * Quests and items are set before a house is entered, because its stage builds itself from them at
 * the start; a test then waits for control, walks, searches and taps through the lines. Results
 * come from the progress, the stage's objects and the trace, where earlier entries remain, so
 * tests note a count before the part they check.
 */
#include "HouseFixture.h"

#include "engine/render/Animator.h"

#include "game/events/CharacterPosition.h"
#include "game/stage/FamilyHouse.h"
#include "game/stage/FighterHouse.h"
#include "game/stage/OldPairHouse.h"
#include "game/ui/ConfigManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace qh::house_testing {
namespace {

using SmallHouses = HouseFixture;

// --- every house's way out ----------------------------------------------------------------------

struct ExitCase {
    // Names the generated test too, so each scene can appear once in the table.
    const char* scene;
    Vec3 inside;   // where the village puts the hero
    Vec3 entrance; // where the house's exit puts him back
    bool knock;    // the village's door is searched (the lodging), not walked into
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.scene;
}

// One run per house, each with a freshly booted game.
class HouseExit : public HouseFixture, public ::testing::WithParamInterface<ExitCase> {};

// Out through the house's doorway to the village in front of the house, and back in through the
// village's door.
TEST_P(HouseExit, LeadsToTheVillageInFrontOfThisHouseAndBack) {
    const ExitCase& c = GetParam();
    // The own house needs all three: without the tutorial quest its overlay would come up, and
    // without the door quest its exit trigger stays inactive. The same set is used for the other
    // houses.
    Complete({QuestName::オープニングを見た, QuestName::チュートリアルを見た, QuestName::自宅のドアを開けた});
    ASSERT_TRUE(Enter(c.scene, c.inside, CharacterDirection::UP));
    ASSERT_TRUE(WaitControllable());
    // The tight tolerance shows that he was placed there and has not drifted while the screen
    // uncovered.
    EXPECT_NEAR(Hero()->Position().x, c.inside.x, 0.01f);
    EXPECT_NEAR(Hero()->Position().y, c.inside.y, 0.01f);
    // Gives a trigger he might be standing in time to fire before the count is read.
    Frames(10);
    EXPECT_EQ(trace->Count("exit"), 0u) << "arriving facing into the room does not leave again";

    // A step up into the room and back down through the doorway.
    WalkAlong(false, c.inside.y + 20);
    // Taken before he turns back to the doorway, so the door's opening sound is the next entry.
    size_t soundsBefore = Sounds().size();
    // Aims 40 units below the arrival point, well into the doorway. The walk ends by itself when
    // the hero is taken away by the switch or stands still.
    WalkAlong(false, c.inside.y - 40);
    ASSERT_TRUE(RunUntil([this] { return trace->Count("exit") > 0; }, 3));
    EXPECT_EQ(trace->Named("exit")[0]["target"], SceneName::VILLAGE);
    // The exit hands over position and facing for the next scene; the village places its hero from
    // them.
    EXPECT_EQ(PlayerManager::Instance()->InitialPosition(), c.entrance);
    EXPECT_EQ(PlayerManager::Instance()->InitialDirection(), CharacterDirection::DOWN);
    ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::VILLAGE); }, 5));
    EXPECT_FALSE(SceneManager::Current()->IsLoaded(c.scene));
    ASSERT_TRUE(WaitControllable());
    auto sounds = Sounds();
    // Asserted before indexing, so a missing sound fails here instead of reading past the end.
    ASSERT_GE(sounds.size(), soundsBefore + 2);
    EXPECT_EQ(sounds[soundsBefore], "system_open_wood_door1") << "as the screen starts to cover";
    EXPECT_EQ(sounds[soundsBefore + 1], "system_close_wood_door1") << "as the village starts to show";
    EXPECT_NEAR(Hero()->Position().x, c.entrance.x, 0.5f);
    EXPECT_NEAR(Hero()->Position().y, c.entrance.y, 0.5f);
    EXPECT_EQ(Hero()->Direction(), CharacterDirection::DOWN);

    // Back in.
    if (c.knock) {
        // The lodging's door needs the search key: he walks up towards it, starts its dialogue,
        // and the lines are tapped through until the house has loaded.
        WalkAlong(false, c.entrance.y + 40);
        ASSERT_TRUE(Search());
        ASSERT_TRUE(ReadUntil([&] { return SceneManager::Current()->IsLoaded(c.scene); }, 10));
    } else {
        // The stick is held until the house has loaded and then let go at once. Held any longer,
        // it would carry the hero into the room and off the arrival point checked below.
        Stick(0, 1);
        ASSERT_TRUE(RunUntil([&] { return SceneManager::Current()->IsLoaded(c.scene); }, 5));
        Stick(0, 0);
    }
    ASSERT_TRUE(WaitControllable());
    EXPECT_NEAR(Hero()->Position().x, c.inside.x, 0.01f);
    EXPECT_NEAR(Hero()->Position().y, c.inside.y, 0.01f);
    EXPECT_EQ(Hero()->Direction(), CharacterDirection::UP);
    // Made a std::string so that the text is compared, not two pointers. The first request came
    // when the test entered the house, the second on coming back.
    if (std::string(c.scene) == SceneName::PLAYER_HOUSE)
        EXPECT_EQ(BannerRequests(), 2u) << "the banner again at the second start";
}

// Only the fighter's lodging has its door searched; the other five are walked into.
INSTANTIATE_TEST_SUITE_P(
    Houses, HouseExit,
    ::testing::Values(ExitCase{SceneName::PLAYER_HOUSE, CharacterPosition::PLAYER_HOUSE_EXIT,
                               CharacterPosition::PLAYER_HOUSE_ENTRANCE, false},
                      ExitCase{SceneName::FIGHTER_HOUSE, CharacterPosition::FIGHTER_HOUSE_EXIT,
                               CharacterPosition::FIGHTER_HOUSE_ENTRANCE, true},
                      ExitCase{SceneName::OLD_PAIR_HOUSE, CharacterPosition::OLD_PAIR_HOUSE_EXIT,
                               CharacterPosition::OLD_PAIR_HOUSE_ENTRANCE, false},
                      ExitCase{SceneName::FAMILY_HOUSE, CharacterPosition::FAMILY_HOUSE_EXIT,
                               CharacterPosition::FAMILY_HOUSE_ENTRANCE, false},
                      ExitCase{SceneName::WITCH_HOUSE, CharacterPosition::WITCH_HOUSE_EXIT,
                               CharacterPosition::WITCH_HOUSE_ENTRANCE, false},
                      ExitCase{SceneName::CARPENTER_HOUSE, CharacterPosition::CARPENTER_HOUSE_EXIT,
                               CharacterPosition::CARPENTER_HOUSE_ENTRANCE, false}),
    [](const auto& info) { return std::string(info.param.scene); });

// The walking speed chosen in the settings holds for the hero of every scene, not only the one
// on screen when it was chosen.
TEST_F(SmallHouses, TheChosenWalkingSpeedCarriesThroughTheDoor) {
    Complete({QuestName::オープニングを見た, QuestName::チュートリアルを見た, QuestName::自宅のドアを開けた});
    ASSERT_TRUE(Enter(SceneName::OLD_PAIR_HOUSE, CharacterPosition::OLD_PAIR_HOUSE_EXIT, CharacterDirection::UP));
    ASSERT_TRUE(WaitControllable());
    // Sits on the interface's object, which outlives the scene switch, so the pointer is still
    // used after the door.
    auto* config = UIManager::Instance()->gameObject()->GetComponent<ConfigManager>();
    ASSERT_NE(config, nullptr);
    config->_playerSpeedSlider->SetValue(100);
    // The hero on screen takes the new speed at once, with no frame in between.
    EXPECT_FLOAT_EQ(Hero()->MoveSpeed(), 100.f);

    WalkAlong(false, CharacterPosition::OLD_PAIR_HOUSE_EXIT.y + 20);
    WalkAlong(false, CharacterPosition::OLD_PAIR_HOUSE_EXIT.y - 40);
    ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::VILLAGE); }, 5));
    ASSERT_TRUE(WaitControllable());
    // Makes sure that the speed below is read from the village's hero and not from the one the
    // slider was moved for.
    ASSERT_EQ(trace->Named("hero_placed").back()["scene"], SceneName::VILLAGE) << "a hero of its own";
    EXPECT_FLOAT_EQ(Hero()->MoveSpeed(), 100.f);
    EXPECT_EQ(config->_playerSpeedValueText->text, "100");
    // A second of walking covers 100 units, not the default 175.
    float y = Hero()->Position().y;
    Stick(0, -1);
    Seconds(0.5);
    Stick(0, 0);
    // Half a second at 100 units per second is 50 units. At the default 175 it would be 87.5, far
    // outside the tolerance of 6.
    EXPECT_NEAR(y - Hero()->Position().y, 50.f, 6.f);
}

// A doorway to a place that cannot be loaded (not built, or its map broken): the reason is logged,
// the screen uncovers on the house, and the hero walks on from where he stood.
struct UnloadableCase {
    const char* name;
    // Run on the live SceneManager once the hero is inside, so the house itself loads normally.
    std::function<void(SceneManager&)> breakVillage;
    // A piece of the text expected in the log, not the whole message.
    const char* reason;
};

void PrintTo(const UnloadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnloadableExit : public HouseFixture, public ::testing::WithParamInterface<UnloadableCase> {};

// Runs the same exit as HouseExit, but with the village made unloadable after the house was
// entered.
TEST_P(UnloadableExit, LeavesTheHeroInTheHouseAbleToWalk) {
    const UnloadableCase& c = GetParam();
    Complete({QuestName::オープニングを見た, QuestName::チュートリアルを見た, QuestName::自宅のドアを開けた});
    ASSERT_TRUE(Enter(SceneName::OLD_PAIR_HOUSE, CharacterPosition::OLD_PAIR_HOUSE_EXIT, CharacterDirection::UP));
    ASSERT_TRUE(WaitControllable());
    c.breakVillage(engine().scenes());
    // Set up before the walk, so that it is listening when the switch fails.
    qh::testing::LogCapture errors;
    WalkAlong(false, CharacterPosition::OLD_PAIR_HOUSE_EXIT.y + 20);
    WalkAlong(false, CharacterPosition::OLD_PAIR_HOUSE_EXIT.y - 40);
    ASSERT_TRUE(RunUntil([this] { return trace->Count("scene_switch_failed") > 0; }, 5));
    // Both the scene's name and the reason have to be in the log.
    EXPECT_TRUE(errors.Has({"Village", c.reason})) << errors.All();

    ASSERT_TRUE(WaitControllable()) << "the hero has control again";
    // The old scene must have survived the failed switch: still loaded, with the cover fully gone
    // and the bars back.
    EXPECT_TRUE(SceneManager::Current()->IsLoaded(SceneName::OLD_PAIR_HOUSE));
    EXPECT_EQ(TransitionManager::Instance()->CoverAlpha(), 0.f);
    EXPECT_TRUE(RunUntil([] { return UIManager::Instance()->headerCanvasGroup()->alpha == 1.f; }, 2))
        << "the bars are back";
    Vec3 stood = Hero()->Position();
    // He keeps the place in the doorway where the switch caught him, instead of being put back at
    // the arrival point.
    EXPECT_LT(stood.y, CharacterPosition::OLD_PAIR_HOUSE_EXIT.y) << "where he stepped into the doorway";
    WalkAlong(false, stood.y + 30);
    // WalkAlong stops within 2 units of its target, so aiming 30 up brings him at least 28; 25
    // leaves a little slack.
    EXPECT_GT(Hero()->Position().y, stood.y + 25) << "he walks";
    EXPECT_FALSE(SceneManager::Current()->IsLoaded(SceneName::VILLAGE));
}

// Two ways to fail: the scene has no builder, or its builder throws.
INSTANTIATE_TEST_SUITE_P(
    Houses, UnloadableExit,
    ::testing::Values(
        UnloadableCase{"NotBuilt", [](SceneManager& s) { s.UnregisterBuilder(SceneName::VILLAGE); }, "no such scene"},
        UnloadableCase{"BrokenMap",
                       [](SceneManager& s) {
                           // Registers a builder under the village's name that throws, as reading
                           // a broken map would. The expected reason is the end of this message,
                           // so the exception's text has to reach the log.
                           s.RegisterBuilder(SceneName::VILLAGE, [](Scene&) {
                               throw std::runtime_error("Maps/Village.tmj: layer 2 is no tile layer");
                           });
                       },
                       "layer 2 is no tile layer"}),
    [](const auto& info) { return std::string(info.param.name); });

// The walls hold: walking into each of them from inside, the hero's body stays in the room.
struct RoomCase {
    const char* scene;
    // In world units. The hero's body must stay inside these edges, not just his position, which
    // is at his feet.
    float left, right, top; // the room's inner edges
};

void PrintTo(const RoomCase& c, std::ostream* os) {
    *os << c.scene;
}

// One run per room, with the edges taken from the table.
class HouseWalls : public HouseFixture, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(HouseWalls, KeepTheHeroInTheRoom) {
    const RoomCase& c = GetParam();
    // The same starting point serves for all six rooms, whichever house it was named for.
    ASSERT_TRUE(Enter(c.scene, CharacterPosition::PLAYER_HOUSE_EXIT, CharacterDirection::UP));
    ASSERT_TRUE(WaitControllable());
    // Body: 10 wide, 8 high above the feet.
    WalkAlong(false, c.top + 100);
    // With the own house's top at 24, the feet must end above 13.5 and at or below 16.5: the body
    // may overlap the wall by half a unit and must come within 2.5 of it.
    EXPECT_LE(Hero()->Position().y + 8, c.top + 0.5f);
    EXPECT_GT(Hero()->Position().y + 8, c.top - 2.5f) << "stopped by the top wall, not before";
    // Goes back down first, so that both sideways walks cross the lower part of the room.
    WalkAlong(false, -128);
    WalkAlong(true, c.left - 100);
    // The position is the middle of a body 10 wide, hence the 5. With the left edge at -88, x must
    // be at least -83.5 and below -80.5.
    EXPECT_GE(Hero()->Position().x - 5, c.left - 0.5f);
    EXPECT_LT(Hero()->Position().x - 5, c.left + 2.5f);
    WalkAlong(true, c.right + 100);
    EXPECT_LE(Hero()->Position().x + 5, c.right + 0.5f);
    EXPECT_GT(Hero()->Position().x + 5, c.right - 2.5f);
    // None of the walks led out through the doorway.
    EXPECT_TRUE(SceneManager::Current()->IsLoaded(c.scene));
}

INSTANTIATE_TEST_SUITE_P(Houses, HouseWalls,
                         ::testing::Values(RoomCase{SceneName::PLAYER_HOUSE, -88, 72, 24},
                                           RoomCase{SceneName::FIGHTER_HOUSE, -88, 72, -40},
                                           RoomCase{SceneName::OLD_PAIR_HOUSE, -88, 296, 8},
                                           RoomCase{SceneName::FAMILY_HOUSE, -88, 136, -8},
                                           RoomCase{SceneName::WITCH_HOUSE, -280, 24, 24},
                                           RoomCase{SceneName::CARPENTER_HOUSE, -120, 120, 56}),
                         [](const auto& info) { return std::string(info.param.scene); });

// --- the fighter's lodging ----------------------------------------------------------------------

TEST_F(SmallHouses, TheFighterTalksAndAnswersWhatHeIsAsked) {
    ASSERT_TRUE(
        Enter(SceneName::FIGHTER_HOUSE, CharacterPosition::FIGHTER_HOUSE_EXIT, CharacterDirection::UP));
    ASSERT_TRUE(WaitControllable());
    WalkTo(16, -150);
    // This room's top edge is at -40, so 0 can't be reached: he walks up until something stops
    // him.
    WalkAlong(false, 0);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    // ReadOn also returns true when a talk simply ends, so the menu has to be checked on its own.
    ASSERT_TRUE(Menu().IsShow());
    Seconds(1); // any line still typing has ended
    auto* say = TalkManager::Instance()->TalkSayDialog();
    ASSERT_TRUE(say->gameObject()->activeInHierarchy()) << "the question stays on screen";
    EXPECT_FALSE(say->_continueMark->activeSelf()) << "no ▼ while the choice waits";
    auto menus = trace->Named("menu");
    // One menu traced so far, with three options.
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0]["options"].size(), 3u);
    ASSERT_TRUE(Choose(0));
    ASSERT_TRUE(ReadOn());
    // The whole list is compared: the talk and the chosen answer ran, in this order, and no other
    // block.
    EXPECT_EQ(BlocksStarted(), (std::vector<std::string>{"剣士", "剣士_森の魔物"}));
    EXPECT_TRUE(Hero()->IsBehavior());
    auto says = trace->Named("say");
    ASSERT_FALSE(says.empty());
    EXPECT_EQ(says[0]["speaker"], "剣士");

    // A second talk in the same visit skips the introduction.
    size_t before = Said().size();
    // He still stands where the first talk ended, so no walking is needed.
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    EXPECT_EQ(Said().at(before), "やあ、また来たのか。");
}

// --- the old couple -----------------------------------------------------------------------------

class OldPairHouseTest : public HouseFixture {
protected:
    // Looked up on each call, so after entering again it gives the new visit's stage.
    OldPairHouse* House() const { return StageAs<OldPairHouse>(); }
    bool EnterHouse() {
        return Enter(SceneName::OLD_PAIR_HOUSE, CharacterPosition::OLD_PAIR_HOUSE_EXIT,
                     CharacterDirection::UP);
    }
};

TEST_F(OldPairHouseTest, TheGrandfatherIsHomeOnlyOnceTheSecondHidingGirlIsFound) {
    // Both states in one game: the quest is completed between two visits, and the second start has
    // to pick it up.
    for (bool found : {false, true}) {
        if (found)
            Complete({QuestName::かくれんぼ中の女の子2を見つけた});
        ASSERT_TRUE(EnterHouse());
        ASSERT_TRUE(WaitControllable());
        EXPECT_EQ(House()->_oldMan->gameObject()->activeSelf(), found);
        EXPECT_TRUE(House()->_oldWoman->gameObject()->activeSelf());
        // The flag has to reach the stage's flowchart too, not only decide who is shown.
        EXPECT_EQ(House()->StageFlowchart->GetBooleanVariable(QuestName::かくれんぼ中の女の子2を見つけた),
                  found);
    }
}

TEST_F(OldPairHouseTest, TheTeethGoBackAndTheGrandfatherTellsOfTheForestMonster) {
    // Having found the teeth and carrying them are stored apart, as a quest and as an item, so
    // both are set up.
    Complete({QuestName::かくれんぼ中の女の子2を見つけた, QuestName::入れ歯を手に入れた});
    Progress().AddItem(ItemName::入れ歯);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    EXPECT_TRUE(House()->StageFlowchart->GetBooleanVariable(QuestName::入れ歯を手に入れた));
    EXPECT_FALSE(House()->StageFlowchart->GetBooleanVariable(QuestName::入れ歯を渡した));

    // Along y = -60 to his column first, then up to him.
    WalkTo(256, -60);
    WalkAlong(false, 0);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    // Complete as soon as he has been talked to, before the choice is made.
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::家に帰ってきたおじいさんと話した));
    ASSERT_TRUE(Menu().IsShow());
    ASSERT_TRUE(Choose(0));
    // The hand-over happens behind the cover; the lines wait for the screen to come back.
    ASSERT_TRUE(RunUntil([] { return TransitionManager::Instance()->IsFade(); }, 1));
    // Counted once the cover has begun, so any line shown before it lifts would raise the number.
    size_t linesBefore = Said().size();
    ASSERT_TRUE(RunUntil([] { return !TransitionManager::Instance()->IsFade(); }, 5));
    EXPECT_EQ(Said().size(), linesBefore) << "no line is shown under the cover";
    // The tight tolerance tells a placement from a walk: the hero is put on this spot behind the
    // cover, and the two then face each other.
    EXPECT_NEAR(Hero()->Position().x, OldPairHouse::GIVE_IREBA_POSITION.x, 0.01f);
    EXPECT_NEAR(Hero()->Position().y, OldPairHouse::GIVE_IREBA_POSITION.y, 0.01f);
    EXPECT_EQ(Hero()->Direction(), CharacterDirection::RIGHT);
    EXPECT_EQ(House()->_oldMan->Direction(), CharacterDirection::LEFT);
    EXPECT_EQ(House()->_oldMan->GetStatus(), Character::Status::WALK);

    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::入れ歯を渡した));
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::森の魔物の話を聞いた));
    EXPECT_FALSE(Progress().HasItem(ItemName::入れ歯));
    EXPECT_TRUE(SaidLine("このことを、村長にも知らせてやってくれんか。"));
    EXPECT_TRUE(Hero()->IsBehavior());

    // Asked again, he only reminds.
    size_t before = Said().size();
    // The hand-over left the hero to his left, so he is turned to the right to search him.
    Face(1, 0);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    auto said = Said();
    // Only the lines since then; SaidLine would search the whole test's lines.
    std::vector<std::string> again(said.begin() + before, said.end());
    EXPECT_NE(std::find(again.begin(), again.end(), "森の魔物のこと、村長には知らせてくれたかの？"),
              again.end());
}

TEST_F(OldPairHouseTest, WithoutHisTeethTheGrandfatherMumblesAndStillCountsAsTalkedTo) {
    // He is home, but the teeth were neither found nor are they carried.
    Complete({QuestName::かくれんぼ中の女の子2を見つけた});
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    WalkTo(256, -60);
    WalkAlong(false, 0);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    // ReadOn returned because the talk was over, not because a choice came up.
    EXPECT_FALSE(Menu().IsShow());
    EXPECT_TRUE(SaidLine("ふが……ふがが、ふがふが……。"));
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::家に帰ってきたおじいさんと話した));
    EXPECT_FALSE(Progress().HasCompletedQuest(QuestName::入れ歯を渡した));
}

// --- the family ---------------------------------------------------------------------------------

class FamilyHouseTest : public HouseFixture {
protected:
    FamilyHouse* House() const { return StageAs<FamilyHouse>(); }
    bool EnterHouse() {
        return Enter(SceneName::FAMILY_HOUSE, CharacterPosition::FAMILY_HOUSE_EXIT, CharacterDirection::UP);
    }
    // Two overloads, so that characters and plain objects read alike below. Each looks at the
    // object's own active flag, not at its parents'.
    static bool Shown(Component* c) { return c->gameObject()->activeSelf(); }
    static bool Shown(GameObject* go) { return go->activeSelf(); }
};

struct FamilyCase {
    const char* name;
    std::vector<const char*> quests;
    // Who and what is expected to be shown: the husband, the girl in bed, and the boy together
    // with the laid table.
    bool danna, sleeping, boyAndParty;
};

void PrintTo(const FamilyCase& c, std::ostream* os) {
    *os << c.name;
}

class FamilyHouseStart : public FamilyHouseTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(FamilyHouseStart, RebuildsItselfFromTheFlags) {
    const FamilyCase& c = GetParam();
    // A loop, because Complete takes a braced list and the case holds a vector.
    for (const char* q : c.quests)
        Progress().CompleteQuest(q);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    FamilyHouse* h = House();
    EXPECT_EQ(Shown(h->_danna), c.danna);
    EXPECT_EQ(Shown(h->_sleepGirl), c.sleeping);
    // The two girls exclude each other, and the empty bed goes with the one who is up. The two
    // tables exclude each other in the same way.
    EXPECT_EQ(Shown(h->_wakeupGirl), !c.sleeping);
    EXPECT_EQ(Shown(h->_emptyBedHead), !c.sleeping);
    EXPECT_EQ(Shown(h->_boy), c.boyAndParty);
    EXPECT_EQ(Shown(h->_afterTable), c.boyAndParty);
    EXPECT_EQ(Shown(h->_beforeTable), !c.boyAndParty);
    EXPECT_TRUE(Shown(h->_okusan));
    // Compares each flag with the progress instead of a fixed value, so flags left unset are
    // checked as well as those that are set.
    for (const char* q : {QuestName::魚クエストを受けた, QuestName::魚を釣った, QuestName::魚を渡した,
                          QuestName::旦那さんが家に帰った, QuestName::カゼぐすりクエストを受けた,
                          QuestName::カゼぐすりを渡した, QuestName::カゼぐすりを手に入れた,
                          QuestName::かくれんぼクエストをクリアした})
        EXPECT_EQ(h->StageFlowchart->GetBooleanVariable(q), Progress().HasCompletedQuest(q)) << q;
}

// The first four cases start from nothing or from a single quest, which shows what each one
// changes. In "All", the fish already handed over changes none of the three expectations.
INSTANTIATE_TEST_SUITE_P(
    States, FamilyHouseStart,
    ::testing::Values(FamilyCase{"NewGame", {}, false, true, false},
                      FamilyCase{"HusbandHome", {QuestName::旦那さんが家に帰った}, true, true, false},
                      FamilyCase{"GirlCured", {QuestName::カゼぐすりを渡した}, false, false, false},
                      FamilyCase{
                          "HideAndSeekOver", {QuestName::かくれんぼクエストをクリアした}, false, true, true},
                      FamilyCase{"All",
                                 {QuestName::旦那さんが家に帰った, QuestName::カゼぐすりを渡した,
                                  QuestName::かくれんぼクエストをクリアした, QuestName::魚を渡した},
                                 true,
                                 false,
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FamilyHouseTest, TheWifeTakesOnTheFishQuestAndTakesTheSweetfishAtOnce) {
    // The fish is caught and carried, but the quest for it has not been taken on yet.
    Complete({QuestName::魚を釣った});
    Progress().AddItem(ItemName::魚);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    WalkTo(80, -140);
    WalkAlong(false, 0);
    ASSERT_TRUE(Search());
    // Stops at the menu; by then the quest has already been accepted in the same talk.
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::魚クエストを受けた));
    ASSERT_TRUE(Menu().IsShow()) << "the fish already caught is asked for at once";
    ASSERT_TRUE(Choose(0));
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::魚を渡した));
    EXPECT_FALSE(Progress().HasItem(ItemName::魚));
    // The second block follows from the first, without a second search.
    EXPECT_EQ(BlocksStarted(), (std::vector<std::string>{"奥さん", "奥さん_アユ"}));
}

// Talking to the wife at each point of the story moves it on by one quest. She is reached from her
// right, past the husband when he is home.
struct WifeCase {
    const char* name;
    // Quests completed before the house is entered. They decide which of her talks comes up.
    std::vector<const char*> before;
    const char* completes;
};

void PrintTo(const WifeCase& c, std::ostream* os) {
    *os << c.name;
}

// One run per point of the story, with the walk and the checks the same in each.
class FamilyHouseWife : public FamilyHouseTest, public ::testing::WithParamInterface<WifeCase> {};

TEST_P(FamilyHouseWife, HerTalkCompletesTheNextQuest) {
    const WifeCase& c = GetParam();
    for (const char* q : c.before)
        Progress().CompleteQuest(q);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    // Goes up on her right-hand side to y = -52, then left towards 0 until she stops him, which
    // also leaves him facing her.
    WalkTo(112, -140);
    WalkAlong(false, -52);
    WalkAlong(true, 0);
    EXPECT_EQ(Hero()->Direction(), CharacterDirection::LEFT);
    ASSERT_TRUE(Search());
    // Read right after the dialogue starts. The hero stands to her right, hence this animation.
    EXPECT_EQ(House()->_okusan->SimpleAnimation()->CurrentState(), "WalkRight") << "she turns to the hero";
    ASSERT_TRUE(ReadOn());
    // In these states the talk ends without a choice, so the quest is completed by the lines
    // alone.
    EXPECT_FALSE(Menu().IsShow());
    EXPECT_TRUE(Progress().HasCompletedQuest(c.completes)) << c.completes;
    EXPECT_TRUE(Hero()->IsBehavior());
}

// Each later case includes the quests of the one before, as they would be in a played game.
INSTANTIATE_TEST_SUITE_P(
    Story, FamilyHouseWife,
    ::testing::Values(WifeCase{"FishQuest", {}, QuestName::魚クエストを受けた},
                      WifeCase{"ColdMedicineQuest",
                               {QuestName::魚クエストを受けた, QuestName::魚を渡した,
                                QuestName::旦那さんが家に帰った},
                               QuestName::カゼぐすりクエストを受けた},
                      WifeCase{"BrokenHouse",
                               {QuestName::魚クエストを受けた, QuestName::魚を渡した,
                                QuestName::旦那さんが家に帰った, QuestName::カゼぐすりクエストを受けた,
                                QuestName::カゼぐすりを手に入れた, QuestName::カゼぐすりを渡した},
                               QuestName::壊れた家のことを聞いた}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FamilyHouseTest, KeepingTheFishLeavesTheQuestOpen) {
    // Here the quest was taken on earlier, so the talk goes straight to the question about the
    // fish.
    Complete({QuestName::魚クエストを受けた, QuestName::魚を釣った});
    Progress().AddItem(ItemName::魚);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    WalkTo(80, -140);
    WalkAlong(false, 0);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    // The second option keeps the fish, where the first one above hands it over. Choose returns
    // false when no menu is up, so it needs no check before it.
    ASSERT_TRUE(Choose(1));
    ASSERT_TRUE(ReadOn());
    EXPECT_FALSE(Progress().HasCompletedQuest(QuestName::魚を渡した));
    EXPECT_TRUE(Progress().HasItem(ItemName::魚));
}

TEST_F(FamilyHouseTest, TheColdMedicineGetsTheGirlUpBehindTheCover) {
    // The story up to the point where the medicine is in hand but not given.
    Complete({QuestName::魚クエストを受けた, QuestName::魚を渡した, QuestName::旦那さんが家に帰った,
              QuestName::カゼぐすりクエストを受けた, QuestName::カゼぐすりを手に入れた});
    Progress().AddItem(ItemName::カゼぐすり);
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable());
    FamilyHouse* h = House();
    // Noted before the search, to compare with once the talk has started.
    std::string pose = h->_sleepGirl->SimpleAnimation()->CurrentState();
    WalkTo(-80, -70);
    WalkAlong(false, 0);
    ASSERT_TRUE(Search());
    EXPECT_EQ(h->_sleepGirl->SimpleAnimation()->CurrentState(), pose) << "the sleeping girl does not turn";
    ASSERT_TRUE(ReadOn());
    ASSERT_TRUE(Menu().IsShow());
    ASSERT_TRUE(Choose(0));
    // Lines may still follow the choice, so they are tapped through until the cover starts. From
    // then on the test just waits, without pressing keys.
    ASSERT_TRUE(ReadUntil([] { return TransitionManager::Instance()->IsFade(); }, 5));
    ASSERT_TRUE(RunUntil([] { return !TransitionManager::Instance()->IsFade(); }, 5));
    // The sleeping girl has been exchanged for the one who is up by the time the cover is gone.
    EXPECT_FALSE(Shown(h->_sleepGirl));
    EXPECT_TRUE(Shown(h->_wakeupGirl));
    // The thanks come after the cover and have to be read to the end before the quest and the item
    // are checked.
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::カゼぐすりを渡した));
    EXPECT_FALSE(Progress().HasItem(ItemName::カゼぐすり));
    EXPECT_TRUE(SaidLine("うん！ おくすり、ありがとう！"));

    // The family now tells of the broken house.
    WalkTo(80, -140);
    WalkAlong(false, 0);
    ASSERT_TRUE(Search()) << "the husband, home";
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::壊れた家のことを聞いた));
}

} // namespace
} // namespace qh::house_testing
