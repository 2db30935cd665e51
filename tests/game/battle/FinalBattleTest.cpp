// The final battle as a player sees it: entered from the maze with the banner up, the route fixed
// by the saved progress, every line read with the advance key, and the scene left for the church
// or the ending. The route, its chain of blocks, the HP course and the way out are what differ.
#include "BattleFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/actors/AfterImage.h"
#include "game/actors/HpSlider.h"
#include "game/actors/Npc.h"
#include "game/events/EventManager.h"
#include "game/save/QuestName.h"
#include "game/stage/Smoke.h"
#include "game/stage/SunLight.h"

#include <cmath>

namespace qh::battle_testing {
namespace {

using Q = QuestName;
using Phase = LostForestFinal::Phase;
using Strings = std::vector<std::string>;

struct Route {
    const char* name;
    std::vector<std::string> quests;
    Phase phase;
    Strings blocks;
    Strings hp;
};
void PrintTo(const Route& route, std::ostream* os) {
    *os << route.name;
}

const Strings WORST_HP = {"hero 50", "wolf 200", "hero 40", "hero 20", "hero 0"};
const Strings BAD_HP = {"hero 50", "wolf 200", "hero 40", "wolf 190", "hero 20", "wolf 180", "hero 0"};
const Strings CURSE_HP = {"hero 50", "wolf 200", "hero 40", "hero 20", "hero 0"};
const Strings TRUE_HP = {"hero 50",    "wolf 200",   "hero 40",    "wolf 190", "hero 20",
                         "wolf 180",   "wolf 155",   "fighter 75", "fighter 60", "wolf 120",
                         "fighter 35", "wolf 95",    "wolf 60",    "wolf 0"};
const Strings BAD_BLOCKS = {"ボス 会話 0", "バッドエンド 0", "バッドエンド 1", "死亡"};
const Strings TRUE_BLOCKS = {"ボス 会話 0",      "トゥルーエンド 0", "トゥルーエンド 1", "トゥルーエンド 2",
                             "トゥルーエンド 3", "トゥルーエンド 4", "トゥルーエンド 5", "トゥルーエンド 6"};

const Route ROUTES[] = {
    {"ChiefNeverToldIsWorstEvenWithTheSwordGiven", {Q::剣士にはがねの剣を渡した}, Phase::WORST,
     {"ボス 会話 0", "死亡"}, WORST_HP},
    {"ChiefNeverToldAndCursedIsWorst", {Q::呪われた剣を装備した}, Phase::WORST, {"ボス 会話 0", "死亡"}, WORST_HP},
    {"ToldWithoutTheSwordIsBad", {Q::森の魔物の話を村長に話した}, Phase::BAD, BAD_BLOCKS, BAD_HP},
    {"CurseLiftedWithoutTheSwordIsBad", {Q::森の魔物の話を村長に話した, Q::呪われた剣を装備した, Q::呪いを解いてもらった},
     Phase::BAD, BAD_BLOCKS, BAD_HP},
    {"CursedAndNotLiftedIsCurseEvenWithTheSwordGiven",
     {Q::森の魔物の話を村長に話した, Q::呪われた剣を装備した, Q::剣士にはがねの剣を渡した}, Phase::CURSE,
     {"ボス 会話 0", "呪いエンド 0", "呪いエンド 1", "死亡"}, CURSE_HP},
    {"CurseLiftedWithTheSwordGivenIsTrue",
     {Q::森の魔物の話を村長に話した, Q::呪われた剣を装備した, Q::呪いを解いてもらった, Q::剣士にはがねの剣を渡した},
     Phase::TRUE, TRUE_BLOCKS, TRUE_HP},
};

class RouteTest : public BattleFixture, public ::testing::WithParamInterface<Route> {
protected:
    RouteTest() { savedQuests = GetParam().quests; }
};

TEST_P(RouteTest, PlaysTheRoutesBlocksAndHpCourseToItsEnd) {
    const Route& route = GetParam();
    EnterBattle();
    size_t loadsBefore = trace->Count("scene_loaded");
    EXPECT_EQ(Battle()->GetPhase(), route.phase);
    const bool isTrue = route.phase == Phase::TRUE;

    // The banner goes on the true route only, and before the clearing is uncovered.
    double bannerGone = -1;
    for (auto& e : trace->Named("ad"))
        if (e["format"] == "banner" && e["name"] == "destroy" && bannerGone < 0)
            bannerGone = e["t"].get<double>();
    if (isTrue) {
        EXPECT_GT(bannerGone, 0) << "the banner stayed";
        EXPECT_LE(bannerGone, uncovered);
    } else {
        EXPECT_LT(bannerGone, 0) << "the banner went";
    }

    // The church for a death, the ending for the true route; the hero handed over as each wants.
    const char* end = isTrue ? SceneName::ENDING_0 : SceneName::VILLAGE;
    const Vec3 at = isTrue ? CharacterPosition::ENDING_0_INIT : CharacterPosition::VILLAGE_REVIVAL;
    const CharacterDirection facing = isTrue ? CharacterDirection::DOWN : CharacterDirection::UP;
    ASSERT_TRUE(TapUntil([&] { return Loaded(end) && trace->Count("scene_loaded") > loadsBefore; }))
        << "the battle never ended";
    EXPECT_FALSE(EventManager::Instance()->IsDuringEvent());
    Frames(3);

    EXPECT_EQ(BlocksStarted(), route.blocks);
    EXPECT_EQ(HpCourse(), route.hp);
    EXPECT_TRUE(Progress() == saved) << "the battle changed the progress";
    auto placed = trace->Named("hero_placed").back();
    EXPECT_EQ(placed["scene"], end);
    EXPECT_NEAR(placed["position"][0].get<double>(), at.x, 0.01);
    EXPECT_NEAR(placed["position"][1].get<double>(), at.y, 0.01);
    EXPECT_EQ(placed["direction"].get<int>(), (int)facing);
}

INSTANTIATE_TEST_SUITE_P(Progress, RouteTest, ::testing::ValuesIn(ROUTES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- one route's timing, and the death with and without an advert -----------------------------

class WorstRouteTest : public BattleFixture {
protected:
    WorstRouteTest() { savedQuests = {}; }
    double Between(const char* fromEvent, const char* fromBlock, const char* toEvent, const char* toBlock) const {
        double from = TimeOf(fromEvent, "name", fromBlock);
        double to = TimeOf(toEvent, "name", toBlock, from);
        EXPECT_GT(from, 0) << fromBlock;
        EXPECT_GT(to, 0) << toBlock;
        return to - from;
    }
};

TEST_F(WorstRouteTest, EachStretchLastsTheSumOfItsSteps) {
    EnterBattle();
    AdMobManager::Instance()->DestroyInterstitial();
    ASSERT_TRUE(TapUntil([] { return Loaded(SceneName::VILLAGE); }));

    // Scene start: 0.75 s uncover; the approach: 130 units at 75 per second, 1 + 2.5 s, 150 at 25
    // per second, 1 + 2.5 + 0.25 + 1.5 s. A frame or two go to the start-up itself.
    double approach = 0.75 + 130.0 / 75 + 1 + 2.5 + 6 + 1 + 2.5 + 0.25 + 1.5;
    EXPECT_NEAR(Between("scene_loaded", SceneName::LOST_FOREST_FINAL, "block_started", "ボス 会話 0"), approach,
                0.12);
    // The battle opening (1 + 2 + 0.5 + 1.5), the phase's pause, two claws of 2.15 s with 1 s after
    // each, the big claw (1.5 + 0.35 + 0.5 + 1.5) and the death (0.5 + 1.5 + 0.5 + 3).
    double battle = 5 + 0.5 + (2.15 + 1) * 2 + 3.85 + 5.5;
    EXPECT_NEAR(Between("block_finished", "ボス 会話 0", "block_started", "死亡"), battle, 0.1);
    // No advert loaded: the church straight away, behind a 3 s cover and 0.5 s of black.
    EXPECT_EQ(TimeOf("ad", "name", "show"), -1);
    EXPECT_NEAR(Between("block_finished", "死亡", "scene_loaded", SceneName::VILLAGE), 3.5, 0.12);
}

TEST_F(WorstRouteTest, ALoadedInterstitialIsShownAndTheChurchWaitsForItsClosing) {
    EnterBattle();
    ASSERT_TRUE(RunUntil([] { return AdMobManager::Instance()->IsLoadedInterstitial(); }, 5));
    ASSERT_TRUE(TapUntil([] { return Loaded(SceneName::VILLAGE); }));
    double finished = TimeOf("block_finished", "name", "死亡");
    double shown = TimeOf("ad", "name", "show", finished - 0.01);
    double closed = TimeOf("ad", "name", "closed", shown);
    ASSERT_GT(shown, 0) << "no advert";
    ASSERT_GT(closed, shown);
    EXPECT_NEAR(shown, finished, 0.05);
    double cover = TimeOf("fade", "kind", "cover", finished);
    EXPECT_GE(cover, closed) << "the switch did not wait for the advert";
    EXPECT_NEAR(TimeOf("scene_loaded", "name", SceneName::VILLAGE) - closed, 3.5, 0.12);
}

// ---- the true route's dodge -------------------------------------------------------------------

class TrueRouteTest : public BattleFixture {
protected:
    TrueRouteTest() {
        savedQuests = {Q::森の魔物の話を村長に話した, Q::剣士にはがねの剣を渡した};
    }
};

TEST_F(TrueRouteTest, TheSwordsmansBarComesBackWithTheValueItHadWhenHeDodged) {
    EnterBattle();
    LostForestFinal* battle = Battle();
    Npc* fighter = battle->_fighter.Get();
    ASSERT_FALSE(fighter->gameObject()->activeSelf()) << "the swordsman is hidden until he comes";
    ASSERT_TRUE(TapUntil([&] { return TimeOf("block_finished", "name", "トゥルーエンド 3") > 0; }));
    HpSlider* bar = battle->_fighterHpSlider.Get();
    auto* group = bar->gameObject()->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(bar->CurrentHP(), 35);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    // The wolf's lunge (0.5 + 1.5 + 0.75 + 0.25 s), then the dodge: gone in half a second, with a
    // trail, the bar hidden in a quarter.
    Seconds(3.0 + 0.2);
    GameObject* claw = battle->_wolfAttack_2.Get();
    EXPECT_TRUE(claw->activeSelf()) << "the claw shows where the swordsman stood";
    EXPECT_TRUE(EventManager::Instance()->IsDuringEvent()) << "the player got control between blocks";
    Seconds(0.4);
    EXPECT_LT(group->alpha, 0.01f);
    EXPECT_GT(battle->_fighterAfterImage->GhostCount(), 0) << "no after-image of the dodge";
    EXPECT_LT(fighter->Position().y, 162 - 45);
    // He comes back on the right and his bar fades in with the value it had.
    Seconds(1.5);
    EXPECT_NEAR(fighter->Position().x, 75, 0.01);
    EXPECT_GT(fighter->Position().y, 150);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FALSE(claw->activeSelf()) << "the claw did not hide itself when it had played";
    EXPECT_FLOAT_EQ(bar->CurrentHP(), 35);
    EXPECT_FLOAT_EQ(bar->gameObject()->FindChild("HpSlider")->GetComponent<Slider>()->maxValue(), 75);
}

TEST_F(TrueRouteTest, TheHazeLiftsAndTheLightComesWhenTheWolfIsGone) {
    EnterBattle();
    LostForestFinal* battle = Battle();
    Smoke* smoke = battle->_smoke.Get();
    SunLight* light = battle->_sunLight.Get();
    EXPECT_TRUE(smoke->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(smoke->Alpha(), 1);
    EXPECT_FLOAT_EQ(light->Alpha(), 0);
    ASSERT_TRUE(TapUntil([&] { return BlockRunning("トゥルーエンド 6"); }));
    EXPECT_FLOAT_EQ(smoke->Alpha(), 1) << "the haze stays until the dialogue lifts it";
    // Read slowly: one line at a time, looking at the forest after each.
    ASSERT_TRUE(TapUntil([&] { return light->Alpha() > 0; }, 20));
    EXPECT_LT(smoke->Alpha(), 1);
    Seconds(5.1);
    EXPECT_FLOAT_EQ(smoke->Alpha(), 0);
    EXPECT_FLOAT_EQ(light->Alpha(), 1);
}

} // namespace
} // namespace qh::battle_testing
