/*
 * Plays the ways in and out of the village: house doors, the cave, the forest and the edges that
 * hold the hero back. Enter puts the hero in the village with a given set of finished quests, a
 * place and a direction; then a test either invokes a door's operation directly or plays input and
 * waits for trace events. Results are read from the handover data in PlayerManager, the hero's
 * position and the order of lines in the trace. Target scenes without a builder are registered as
 * bare stages before the switch starts.
 */
#include "VillageFixture.h"

#include "engine/render/Animator.h"
#include "game/core/SceneName.h"
#include "game/save/QuestName.h"

namespace qh::village_testing {
namespace {

using Q = QuestName;
using Dir = CharacterDirection;

// One way into a house: the operation that starts it, the scene it leads to, and where and how the
// hero must stand on arrival.
struct DoorCase {
    const char* op;
    const char* scene;
    Vec3 at;
    Dir facing;
    Animator* Village::*door; // null: the broken house has no door that opens
};

// Makes GoogleTest name the operation in its output instead of dumping the struct's bytes.
void PrintTo(const DoorCase& c, std::ostream* os) {
    *os << c.op;
}

// The broken house is the exception twice over: the hero arrives facing down, and there is no
// animator to watch.
const DoorCase kDoors[] = {
    {"InPlayerHouseEvent", SceneName::PLAYER_HOUSE, CharacterPosition::PLAYER_HOUSE_EXIT, Dir::UP,
     &Village::_playerHouseDoorAnim},
    {"InFighterHouseEvent", SceneName::FIGHTER_HOUSE, CharacterPosition::FIGHTER_HOUSE_EXIT, Dir::UP,
     &Village::_fighterHouseDoorAnim},
    {"InOldPairHouseEvent", SceneName::OLD_PAIR_HOUSE, CharacterPosition::OLD_PAIR_HOUSE_EXIT, Dir::UP,
     &Village::_oldPairHouseDoorAnim},
    {"InWitchHouseEvent", SceneName::WITCH_HOUSE, CharacterPosition::WITCH_HOUSE_EXIT, Dir::UP,
     &Village::_witchHouseDoorAnim},
    {"InFamilyHouseEvent", SceneName::FAMILY_HOUSE, CharacterPosition::FAMILY_HOUSE_EXIT, Dir::UP,
     &Village::_familyHouseDoorAnim},
    {"InCarpenterHouseEvent", SceneName::CARPENTER_HOUSE, CharacterPosition::CARPENTER_HOUSE_EXIT, Dir::UP,
     &Village::_carpenterHouseDoorAnim},
    {"InChiefHouseEvent", SceneName::CHIEF_HOUSE_1F, CharacterPosition::CHIEF_HOUSE_EXIT, Dir::UP,
     &Village::_chiefHouseDoorAnim},
    {"InBrokenHouseEvent", SceneName::BROKEN_HOUSE, CharacterPosition::BROKEN_HOUSE_EXIT, Dir::DOWN, nullptr},
};

class VillageDoors : public VillageFixture, public ::testing::WithParamInterface<DoorCase> {
protected:
    // Houses that nobody has built yet load as a bare place (a stage that only uncovers and
    // hands over), so the whole switch can be watched.
    void StandIn(const std::string& scene) {
        // A scene that already has a builder keeps it, so the test then runs against the real
        // house. This also makes repeated calls harmless.
        if (engine().scenes().HasBuilder(scene))
            return;
        // The layer objects are created under the root before the script object that carries the
        // Stage.
        engine().scenes().RegisterBuilder(scene, [](Scene& s) {
            GameObject* root = s.CreateObject("SceneRoot");
            for (const char* layer : {"Characters", "Objects", "Effects"})
                s.CreateObject(layer, root);
            s.CreateObject("Script", root)->AddComponent<Stage>();
        });
    }
    // Searches the trace from its start, so it answers whether the scene was loaded at some point,
    // not whether it is the current one.
    bool Loaded(const std::string& scene) const {
        for (auto& e : trace->Named("scene_loaded"))
            if (e["name"] == scene)
                return true;
        return false;
    }
    // Gives the first match. The field is read only on events of the right name, and a missing
    // event yields SIZE_MAX, which sorts after every real index.
    size_t IndexOf(const std::string& event, const std::string& field, const std::string& value) const {
        for (size_t i = 0; i < trace->events.size(); ++i)
            if (trace->events[i]["event"] == event && trace->events[i][field] == value)
                return i;
        return SIZE_MAX;
    }
};

TEST_P(VillageDoors, TakesTheHeroInAtTheHousesDoorFacingItsWay) {
    const DoorCase& c = GetParam();
    // Before the operation, because the switch needs a builder for the target scene.
    StandIn(c.scene);
    Enter({});
    // The table holds a pointer to a member, so it can name a door before any village exists. It
    // is bound here to the village that Enter has set up.
    Animator* door = c.door ? V()->*c.door : nullptr;
    ASSERT_TRUE(V()->InvokeOperation(c.op));
    // Checked straight after the call, with no frame in between: the old hero is already gone, and
    // the place and direction for the next one are set.
    EXPECT_EQ(PlayerManager::Instance()->Player(), nullptr) << "the hero is handed over";
    Vec3 at = PlayerManager::Instance()->InitialPosition();
    EXPECT_NEAR(at.x, c.at.x, 1e-4f);
    EXPECT_NEAR(at.y, c.at.y, 1e-4f);
    EXPECT_EQ(PlayerManager::Instance()->InitialDirection(), c.facing);
    if (door)
        EXPECT_EQ(door->CurrentState(), "Opening");
    ASSERT_TRUE(RunUntil([&] { return Loaded(c.scene); }, 10)) << c.scene << " never loaded";
    // A loaded scene is not enough: the hero must exist and be free to act before the arrival
    // position means anything.
    ASSERT_TRUE(RunUntil([&] { return Hero() && Hero()->IsBehavior(); }, 10)) << "no hero in " << c.scene;
    EXPECT_NEAR(Hero()->Position().x, c.at.x, 0.01f);
    EXPECT_NEAR(Hero()->Position().y, c.at.y, 0.01f);
    EXPECT_EQ(Hero()->Direction(), c.facing);
    // The door opens as the screen darkens and shuts as the house appears.
    size_t open = IndexOf("se", "name", "system_open_wood_door1");
    size_t loaded = IndexOf("scene_loaded", "name", c.scene);
    size_t close = IndexOf("se", "name", "system_close_wood_door1");
    // A missing opening sound gives SIZE_MAX and fails here.
    EXPECT_LT(open, loaded);
    EXPECT_LT(loaded, close);
    // Needed by itself, because a missing closing sound would also give SIZE_MAX and so pass the
    // comparison above.
    EXPECT_NE(close, SIZE_MAX);
}

// The operation names serve as test names, so they have to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Houses, VillageDoors, ::testing::ValuesIn(kDoors),
                         [](const auto& info) { return std::string(info.param.op); });

using VillageDoorWalk = VillageDoors;

// Out of the house and straight back in: the doorway's zone takes the hero walking up into it.
TEST_F(VillageDoorWalk, WalkingIntoThePlayersDoorEntersTheHouse) {
    StandIn(SceneName::PLAYER_HOUSE);
    Enter({}, CharacterPosition::PLAYER_HOUSE_ENTRANCE, Dir::DOWN);
    // Time for a zone to fire if the hero were standing in it, before the walk begins.
    Frames(10);
    EXPECT_EQ(trace->Count("reaching_zone"), 0u) << "handed over clear of the door";
    // The stick stays pushed up until the zone reports the hero and is then released; the last
    // line holds the test until the house has loaded.
    Play(R"({"after": 0, "axis": [0, 1]}
{"waitFor": {"event": "reaching_zone", "name": "PlayerHouseDoorEvent"}, "after": 0, "timeout": 3}
{"after": 0, "axis": [0, 0]}
{"waitFor": {"event": "scene_loaded", "name": "PlayerHouse"}, "after": 0, "timeout": 5})");
    EXPECT_EQ(PlayerManager::Instance()->InitialDirection(), Dir::UP);
    EXPECT_NEAR(PlayerManager::Instance()->InitialPosition().y, CharacterPosition::PLAYER_HOUSE_EXIT.y,
                1e-4f);
}

// The fighter's room opens from its block only while he is not out in the village; a door opened
// from a conversation leaves no event flag behind.
TEST_F(VillageDoorWalk, TheFightersRoomOpensFromItsBlockWhenHeIsIn) {
    StandIn(SceneName::FIGHTER_HOUSE);
    // With this quest finished the fighter is out, so the block only talks and the door stays
    // shut.
    Enter({Q::旦那さんが家に帰った}, CharacterPosition::FIGHTER_HOUSE_ENTRANCE, Dir::UP);
    WalkInto({0, 1}, "FighterHouseDoorEvent");
    PressSearch();
    TalkThrough();
    EXPECT_TRUE(Said().back() == "今は出かけているようだ。カギがかかっている。");
    // Also makes the second half meaningful: Loaded looks at the trace, so an earlier load would
    // satisfy the wait below at once.
    EXPECT_FALSE(Loaded(SceneName::FIGHTER_HOUSE));

    Enter({Q::古い言い伝えを村長に話した}, CharacterPosition::FIGHTER_HOUSE_ENTRANCE, Dir::UP);
    WalkInto({0, 1}, "FighterHouseDoorEvent");
    PressSearch();
    // The number of lines before the door opens is not fixed here, so Return is pressed again and
    // again until the scene has loaded. The limit of 20 ends the wait if the conversation gets
    // stuck.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Loaded(SceneName::FIGHTER_HOUSE))
                return true;
            Play(R"({"after": 0.3, "key": "Return"})");
            return false;
        },
        20));
    EXPECT_FALSE(EventManager::Instance()->IsDuringEvent());
    EXPECT_EQ(PlayerManager::Instance()->InitialDirection(), Dir::UP);
}

TEST_F(VillageDoorWalk, TheBrokenHouseKeyOpensItsDoorOnceAndForAll) {
    StandIn(SceneName::BROKEN_HOUSE);
    Enter({Q::壊れた家のカギを手に入れた}, {800, 664, 0}, Dir::UP);
    WalkInto({0, 1}, "BrokenHouseFrontDoorEvent");
    PressSearch();
    // The same pressing through the conversation as for the fighter's room; the door opens at some
    // point along the way.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Loaded(SceneName::BROKEN_HOUSE))
                return true;
            Play(R"({"after": 0.3, "key": "Return"})");
            return false;
        },
        20));
    // The quest is what keeps the door open from now on, so it must be recorded as well as the
    // scene switched.
    EXPECT_TRUE(Progress().HasCompletedQuest(Q::壊れた家のドアを開けた));
    EXPECT_FALSE(EventManager::Instance()->IsDuringEvent());
    // Down, although he walked up into the door, just as in the table of doors.
    EXPECT_EQ(PlayerManager::Instance()->InitialDirection(), Dir::DOWN);
    Vec3 at = PlayerManager::Instance()->InitialPosition();
    EXPECT_NEAR(at.y, CharacterPosition::BROKEN_HOUSE_EXIT.y, 1e-4f);
}

} // namespace
} // namespace qh::village_testing

namespace qh::village_testing {
namespace {

using VillageBounds = VillageFixture;

// The south gate is a road off the map: the soldiers' edge stops the hero at the map's border.
TEST_F(VillageBounds, TheSouthGateDoesNotLetTheHeroOut) {
    // He starts at -290 and walks down for 3, long enough to run into the edge.
    Enter({}, {432, -290, 0}, CharacterDirection::DOWN);
    Play(R"({"after": 0, "axis": [0, -1]}
{"after": 3, "axis": [0, 0]})");
    // The two bounds work together: above -337 he was stopped at the border, and below -320 he did
    // cover at least 30 units, so a hero who never moved would fail.
    EXPECT_GT(Hero()->Position().y, -337.f);
    EXPECT_LT(Hero()->Position().y, -320.f) << "walked down the gate road";
}

// Until the first chapter the broken cart closes the only bridge; afterwards it stands aside.
TEST_F(VillageBounds, TheCartClosesTheBridgeUntilTheFirstChapter) {
    // Both halves play the same walk from the same spot, so the finished quest is the only
    // difference. With the cart in place he ends below 556; without it he gets past 600 in the
    // same time.
    Enter({}, {624, 520, 0}, CharacterDirection::UP);
    Play(R"({"after": 0, "axis": [0, 1]}
{"after": 2, "axis": [0, 0]})");
    EXPECT_LT(Hero()->Position().y, 556.f) << "passed the cart";

    Enter({QuestName::古い言い伝えを村長に話した}, {624, 520, 0}, CharacterDirection::UP);
    Play(R"({"after": 0, "axis": [0, 1]}
{"after": 2, "axis": [0, 0]})");
    EXPECT_GT(Hero()->Position().y, 600.f);
}

} // namespace
} // namespace qh::village_testing

namespace qh::village_testing {
namespace {

// Borrows StandIn from VillageDoors. The tests are plain TEST_F ones, so GetParam has no value
// here and must not be called.
class VillageArrivals : public VillageDoors {};

// Coming out of any house, the cave or the forest, the hero stands clear of the way back in:
// nothing fires until he moves.
TEST_F(VillageArrivals, EveryHandOverPointIsClearOfItsDoor) {
    const Vec3 points[] = {
        CharacterPosition::PLAYER_HOUSE_ENTRANCE,   CharacterPosition::FIGHTER_HOUSE_ENTRANCE,
        CharacterPosition::OLD_PAIR_HOUSE_ENTRANCE, CharacterPosition::FAMILY_HOUSE_ENTRANCE,
        CharacterPosition::WITCH_HOUSE_ENTRANCE,    CharacterPosition::CARPENTER_HOUSE_ENTRANCE,
        CharacterPosition::CHIEF_HOUSE_ENTRANCE,    CharacterPosition::BROKEN_HOUSE_ENTRANCE,
        CharacterPosition::CAVE_ENTRANCE,           CharacterPosition::FOREST_ENTRANCE,
        CharacterPosition::VILLAGE_REVIVAL};
    for (Vec3 at : points) {
        Enter({}, at, CharacterDirection::DOWN);
        // No input is played, so a change of position can only come from something pushing him
        // out, such as a collider he was placed in.
        Frames(15);
        EXPECT_NEAR(Hero()->Position().x, at.x, 0.01f) << at.x << "," << at.y << " pushed away";
        EXPECT_NEAR(Hero()->Position().y, at.y, 0.01f) << at.x << "," << at.y << " pushed away";
    }
    // Doors report reaching_zone, while the cave and the forest report exit, so both have to stay
    // at zero.
    EXPECT_EQ(trace->Count("reaching_zone"), 0u);
    EXPECT_EQ(trace->Count("exit"), 0u);
}

TEST_F(VillageArrivals, TheCaveMouthLeadsIntoTheCave) {
    StandIn(SceneName::CAVE);
    Enter({}, CharacterPosition::CAVE_ENTRANCE, CharacterDirection::DOWN);
    // The wait names the target as well as the exit, so an exit leading elsewhere runs into the
    // timeout.
    Play(R"({"after": 0, "axis": [0, 1]}
{"waitFor": {"event": "exit", "name": "ExitToCave", "target": "Cave"}, "after": 0, "timeout": 3}
{"after": 0, "axis": [0, 0]}
{"waitFor": {"event": "scene_loaded", "name": "Cave"}, "after": 0, "timeout": 5})");
    Vec3 at = PlayerManager::Instance()->InitialPosition();
    EXPECT_NEAR(at.x, CharacterPosition::CAVE_EXIT.x, 1e-4f);
    EXPECT_NEAR(at.y, CharacterPosition::CAVE_EXIT.y, 1e-4f);
    EXPECT_EQ(PlayerManager::Instance()->InitialDirection(), CharacterDirection::UP);
}

TEST_F(VillageArrivals, TheForestPathLeadsIntoTheForestOnceThePairHasGone) {
    StandIn(SceneName::FOREST);
    // The quests that clear the path. Without them the pair stands in the way, as the next test
    // shows.
    Enter({QuestName::家に帰ってきたおじいさんと話した, QuestName::盗賊と闇商人の会話を聞いた,
           QuestName::監視人と会った},
          {128, 690, 0}, CharacterDirection::UP);
    Play(R"({"after": 0, "axis": [0, 1]}
{"waitFor": {"event": "exit", "name": "ExitToForest", "target": "Forest"}, "after": 0, "timeout": 5}
{"after": 0, "axis": [0, 0]}
{"waitFor": {"event": "scene_loaded", "name": "Forest"}, "after": 0, "timeout": 5})");
    Vec3 at = PlayerManager::Instance()->InitialPosition();
    EXPECT_NEAR(at.y, CharacterPosition::FOREST_EXIT.y, 1e-4f);
    EXPECT_EQ(PlayerManager::Instance()->InitialDirection(), CharacterDirection::UP);
    EXPECT_EQ(trace->Count("reaching_zone"), 0u) << "the watcher was met already";
}

TEST_F(VillageArrivals, ThePairBlocksTheForestPathUntilTheyMove) {
    Enter({}, {128, 680, 0}, CharacterDirection::UP);
    // The same push up the path as in the forest test, but with no quest finished: from 680 he
    // must not get as far as 700.
    Play(R"({"after": 0, "axis": [0, 1]}
{"after": 2, "axis": [0, 0]})");
    EXPECT_LT(Hero()->Position().y, 700.f);
    EXPECT_EQ(trace->Count("exit"), 0u);
}

} // namespace
} // namespace qh::village_testing
