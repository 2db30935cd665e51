#include "ForestFixture.h"

#include "engine/services/AdsSdk.h"
#include "engine/services/LocalAdsSdk.h"
#include "game/ads/AdMobManager.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/save/SaveData.h"
#include "support/SavedFile.h"


namespace qh::forest_testing {
namespace {

using Q = QuestName;
using I = ItemName;
using T = ForestKinokoTrick;

// The middle of the glade, between the four mushrooms (the map's layout).
constexpr Vec2 GLADE{-280, 96};

const char* ZoneOf(int token) {
    switch (token) {
    case T::NORTH: return "KinokoNorthZone";
    case T::SOUTH: return "KinokoSouthZone";
    case T::EAST: return "KinokoEastZone";
    default: return "KinokoWestZone";
    }
}
Vec2 Towards(int token) {
    switch (token) {
    case T::NORTH: return {0, 1};
    case T::SOUTH: return {0, -1};
    case T::EAST: return {1, 0};
    default: return {-1, 0};
    }
}

class KinokoTrick : public ForestFixture {
protected:
    // The glade with the tree already cut, the hero in its middle.
    void EnterGlade(std::vector<std::string> quests = {}) {
        quests.push_back(Q::木を切った);
        Enter(quests, {}, {GLADE.x, GLADE.y, 0});
    }
    // Walks from the middle to the mushroom, examines it and takes it; returns once the pick has
    // been made (the block that follows may still run).
    void Pick(int token) {
        WalkTo(GLADE);
        WalkInto(Towards(token), ZoneOf(token));
        PressSearch();
        int before = Trick()->GetCount();
        AnswerUntil([&] { return Trick() && Trick()->GetCount() > before; }, {0});
    }
    void PickAll(const std::vector<int>& order) {
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            Pick(order[i]);
            TalkThrough();
        }
        Pick(order.back());
    }
    bool BlockRan(const std::string& block) const {
        auto blocks = BlocksStarted();
        return std::find(blocks.begin(), blocks.end(), block) != blocks.end();
    }
    GameObject* TrapObject() const { return Trick()->_trap; }
};

// Orders whose fourth pick decides; the trap's state right after the decision.
struct OrderCase {
    const char* name;
    std::vector<int> order;
    bool wins;
    bool trapShown;
};
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

const OrderCase kOrders[] = {
    {"WestEastSouthNorthWins", {T::WEST, T::EAST, T::SOUTH, T::NORTH}, true, false},
    {"WestEastNorthSouthFailsWithTheTrapShown", {T::WEST, T::EAST, T::NORTH, T::SOUTH}, false, true},
    {"NorthSouthEastWestFailsWithTheTrapHidden", {T::NORTH, T::SOUTH, T::EAST, T::WEST}, false, false},
    {"EastNorthSouthWestFailsWithTheTrapHidden", {T::EAST, T::NORTH, T::SOUTH, T::WEST}, false, false},
};

class KinokoOrders : public KinokoTrick, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(KinokoOrders, TheFourthPickDecides) {
    const OrderCase& c = GetParam();
    EnterGlade();
    EXPECT_FALSE(Shown(TrapObject())) << "no trap before the first pick";
    for (size_t i = 0; i + 1 < c.order.size(); ++i) {
        Pick(c.order[i]);
        EXPECT_TRUE(Shown(TrapObject())) << "the trap shows while the trick is on";
        EXPECT_FALSE(BlockRan("フシギノコ 失敗")) << "an early wrong pick is not told";
        TalkThrough();
    }
    Pick(c.order.back());
    EXPECT_EQ(Trick()->OrderToken(), c.order);
    EXPECT_EQ(BlockRan("フシギノコを手に入れる"), c.wins);
    EXPECT_EQ(BlockRan("フシギノコ 失敗"), !c.wins);
    EXPECT_EQ(Shown(TrapObject()), c.trapShown);
    if (c.wins) {
        TalkThrough();
        EXPECT_TRUE(Progress().HasItem(I::フシギノコ));
        EXPECT_TRUE(Progress().HasCompletedQuest(Q::フシギノコを手に入れた));
    } else {
        // The failure block keeps control away: the stench follows, not the player.
        AnswerUntil([] { return F() && F()->_badSmell->activeSelf(); });
        EXPECT_FALSE(Hero()->IsBehavior());
        EXPECT_EQ(Shown(TrapObject()), c.trapShown) << "the trap stays as it was through the death";
        EXPECT_FALSE(Progress().HasItem(I::フシギノコ));
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, KinokoOrders, ::testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KinokoTrick, AFifthPickFailsEvenAfterTheRightOrder) {
    EnterGlade();
    PickAll({T::WEST, T::EAST, T::SOUTH, T::NORTH});
    TalkThrough();
    // No mushroom is left to examine; the operation itself still counts a fifth pick.
    ASSERT_TRUE(F()->InvokeOperation("GetKinokoNorth"));
    EXPECT_EQ(Trick()->GetCount(), 5);
    EXPECT_TRUE(BlockRan("フシギノコ 失敗"));
}

TEST_F(KinokoTrick, WithTheMushroomTakenNoneGrows) {
    EnterGlade({Q::フシギノコを手に入れた});
    for (GameObject* k : {Trick()->_kinokoNorth, Trick()->_kinokoSouth, Trick()->_kinokoEast, Trick()->_kinokoWest})
        EXPECT_FALSE(Shown(k)) << k->name();
    EXPECT_FALSE(Shown(TrapObject()));
}

// A wrong order kills the hero in the glade and brings him back at the church; the next visit of
// the forest starts the trick afresh. Whether an advert is loaded decides only when he comes back.
class KinokoDeath : public KinokoTrick, public ::testing::WithParamInterface<bool> {
protected:
    const std::vector<std::string> kQuests = {Q::オノを手に入れた, Q::木を切った, Q::入れ歯を手に入れた};
    const std::vector<std::string> kItems = {I::オノ, I::入れ歯};

    size_t IndexOf(const std::string& event, const std::string& field, const std::string& value) const {
        for (size_t i = 0; i < trace->events.size(); ++i)
            if (trace->events[i]["event"] == event && trace->events[i].value(field, "") == value)
                return i;
        return SIZE_MAX;
    }
};

TEST_P(KinokoDeath, TheHeroDiesAndComesBackAtTheChurchWithNothingLost) {
    bool advert = GetParam();
    for (auto& item : kItems)
        Progress().AddItem(item);
    Enter(kQuests, {}, {GLADE.x, GLADE.y, 0});
    auto& sdk = static_cast<LocalAdsSdk&>(AdsSdk::Current());
    if (advert)
        ASSERT_TRUE(RunUntil([] { return AdMobManager::Instance()->IsLoadedInterstitial(); }, 5));
    else
        AdMobManager::Instance()->DestroyInterstitial();
    PickAll({T::WEST, T::EAST, T::NORTH, T::SOUTH});
    bool sawAdvert = false;
    AnswerUntil(
        [&] {
            sawAdvert = sawAdvert || sdk.FullScreenAd() != nullptr;
            return SceneManager::Current()->FindObjectOfType<Village>() && Hero() && Hero()->IsBehavior();
        },
        {}, 40);
    EXPECT_EQ(sawAdvert, advert);
    // Stench, grave, the game-over sound and the block "死亡", in that order, then the village.
    size_t smell = IndexOf("se", "name", "effect_bad_smell");
    size_t grave = IndexOf("se", "name", "effect_fall_grave");
    size_t over = IndexOf("se", "name", "system_gameover");
    size_t death = IndexOf("block_started", "name", "死亡");
    size_t village = IndexOf("scene_loaded", "name", "Village");
    EXPECT_LT(smell, grave);
    EXPECT_LT(grave, over);
    EXPECT_LT(over, death);
    EXPECT_LT(death, village);
    ASSERT_NE(village, SIZE_MAX);
    Vec3 at = Hero()->Position();
    EXPECT_NEAR(at.x, CharacterPosition::VILLAGE_REVIVAL.x, 0.5f);
    EXPECT_NEAR(at.y, CharacterPosition::VILLAGE_REVIVAL.y, 0.5f);
    EXPECT_EQ(Hero()->Direction(), CharacterDirection::UP);

    SaveData saved = qh::testing::ReadSaveFileIn(dataDir);
    for (auto& q : kQuests)
        EXPECT_TRUE(saved.GameData.HasCompletedQuest(q)) << q;
    for (auto& item : kItems)
        EXPECT_TRUE(saved.GameData.HasItem(item)) << item;
    EXPECT_FALSE(saved.GameData.HasCompletedQuest(Q::フシギノコを手に入れた));

    // Back in the forest: all four mushrooms again, nothing picked.
    Enter({}, {}, {GLADE.x, GLADE.y, 0});
    for (GameObject* k : {Trick()->_kinokoNorth, Trick()->_kinokoSouth, Trick()->_kinokoEast, Trick()->_kinokoWest})
        EXPECT_TRUE(Shown(k)) << k->name();
    EXPECT_EQ(Trick()->GetCount(), 0);
    EXPECT_TRUE(Trick()->OrderToken().empty());
    EXPECT_FALSE(Shown(TrapObject()));
}

INSTANTIATE_TEST_SUITE_P(Advert, KinokoDeath, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterTheAdvert" : "WithoutAdvert"; });

} // namespace
} // namespace qh::forest_testing
