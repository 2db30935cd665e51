// The opening as a player sees it: from the title's start button through both cut-scenes, read
// with the advance key, into the hero's house; and the cut-scenes' own rules (the fog, the walks
// that do not hold the dialogue, the hero that never moves).
#include "../title/TitleFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "game/actors/Npc.h"
#include "game/events/CharacterPosition.h"
#include "game/events/EventManager.h"
#include "game/stage/Smoke.h"
#include "game/story/Opening_0.h"
#include "game/story/Opening_1.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <optional>

namespace qh::title_testing {
namespace {

using CP = CharacterPosition;

class OpeningTest : public TitleFixture {
protected:
    OpeningTest() { developmentRun = true; } // JumpToOpening1 takes the test panel
    template <class T> static T* StageAs() { return dynamic_cast<T*>(CurrentStage()); }
    static bool BlockRunning() {
        Stage* s = CurrentStage();
        return s && s->StageFlowchart->IsExecuting("オープニング");
    }
    static bool BarsHidden() {
        auto* ui = UIManager::Instance();
        return ui->headerCanvasGroup()->alpha == 0.f && ui->footerCanvasGroup()->alpha == 0.f;
    }
    // The hero under the player's control stays where the scene put him, doing nothing.
    static void ExpectIdleHeroAt(Vec3 where) {
        ASSERT_NE(Hero(), nullptr);
        EXPECT_FALSE(Hero()->IsBehavior());
        EXPECT_NEAR(Hero()->Position().x, where.x, 0.01f);
        EXPECT_NEAR(Hero()->Position().y, where.y, 0.01f);
    }
    // Until the block has started, from the moment the scene was loaded.
    double WaitForBlock(const char* scene) {
        double loaded = TimeOf("scene_loaded", "name", scene);
        EXPECT_GE(loaded, 0) << scene;
        EXPECT_TRUE(RunUntil(BlockRunning, 15)) << scene;
        return Time::time() - loaded;
    }
    // Takes the test panel's jump straight into the second cut-scene.
    void JumpToOpening1() {
        Tap("TestModeButton");
        Tap("Jumps/オープニング1");
        ASSERT_TRUE(RunUntil([] { return StageAs<Opening_1>() != nullptr; }, 10));
    }
};

TEST_F(OpeningTest, NewGameRunsBothCutScenesIntoTheHerosHouse) {
    Tap("StartButton");
    ASSERT_TRUE(RunUntil([] { return StageAs<Opening_0>() != nullptr; }, 10));

    // Opening_0: the pan (5 s) outlasts the uncover (3 s); the block follows 0.25 s later.
    EXPECT_NEAR(WaitForBlock(SceneName::OPENING_0), 5.25, 0.15);
    auto* gate = StageAs<Opening_0>();
    ExpectIdleHeroAt(CP::OPENING_0_INIT);
    EXPECT_TRUE(BarsHidden());
    EXPECT_TRUE(gate->_smoke->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(gate->_smoke->Alpha(), 0.f) << "the fog is there but not yet seen";
    EXPECT_FALSE(gate->_kanshinin->gameObject()->activeSelf());
    EXPECT_FALSE(Progress().HasCompletedQuest(QuestName::オープニングを見た));

    // Read on to the fog's first rise, then to its second.
    ASSERT_TRUE(ReadUntil([&] { return gate->_smoke->Alpha() > 0.f; }));
    EXPECT_TRUE(gate->_kanshinin->gameObject()->activeSelf()) << "the watcher came before the fog";
    Seconds(3.1);
    EXPECT_NEAR(gate->_smoke->Alpha(), 0.5f, 0.01f);
    size_t stops = Count("bgm", "action", "stop");
    ASSERT_TRUE(ReadUntil([&] { return Count("bgm", "action", "stop") > stops; }));
    Seconds(3.1);
    EXPECT_NEAR(gate->_smoke->Alpha(), 1.f, 0.01f);

    // Opening_1: a 3 s pan, uncovered in 1 s, the block 1 s after the pan.
    ASSERT_TRUE(ReadUntil([] { return StageAs<Opening_1>() != nullptr; }));
    EXPECT_FALSE(Progress().HasCompletedQuest(QuestName::オープニングを見た)) << "not before the very end";
    EXPECT_EQ(PlayerManager::Instance()->InitialDirection(), CharacterDirection::UP);
    EXPECT_NEAR(WaitForBlock(SceneName::OPENING_1), 4.0, 0.15);
    ExpectIdleHeroAt(CP::OPENING_1_INIT);
    EXPECT_TRUE(BarsHidden());

    // The end of the block completes the opening, saves, and goes home.
    size_t saves = trace->Count("save_written");
    ASSERT_TRUE(ReadUntil([] { return Progress().HasCompletedQuest(QuestName::オープニングを見た); }));
    EXPECT_GT(trace->Count("save_written"), saves);
    EXPECT_FALSE(EventManager::Instance()->IsDuringEvent());
    ExpectIdleHeroAt(CP::OPENING_1_INIT);
    double ended = TimeOf("quest_completed", "key", QuestName::オープニングを見た);
    ASSERT_TRUE(RunUntil([] { return Loaded(SceneName::PLAYER_HOUSE) && Hero(); }, 15));
    // Covered in 5 s and black for 1.5 s before the house.
    EXPECT_GE(Time::time() - ended, 6.5 - 0.05);
    Frames(3);
    EXPECT_NEAR(Hero()->Position().x, CP::PLAYER_HOUSE_INIT.x, 0.01f);
    EXPECT_NEAR(Hero()->Position().y, CP::PLAYER_HOUSE_INIT.y, 0.01f);
    EXPECT_EQ(Hero()->Direction(), CharacterDirection::DOWN);

    // The order the scenes came in, and nothing else loaded on the way.
    std::vector<std::string> loaded;
    for (auto& e : trace->Named("scene_loaded"))
        loaded.push_back(e["name"].get<std::string>());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Master", "UI", "Talk", "Title", "Opening_0", "Opening_1",
                                                "PlayerHouse"}));
}

// However fast the lines are tapped through, the soldier is in the room when he first speaks.
TEST_F(OpeningTest, TheSoldierSpeaksOnlyOnceHeHasWalkedIn) {
    JumpToOpening1();
    WaitForBlock(SceneName::OPENING_1);
    auto* room = StageAs<Opening_1>();
    Handle<Npc> soldier = room->_soldier;
    std::optional<Vec3> atFirstLine;
    int listener = Trace::AddListener([&](const Trace::Fields& f) {
        if (!atFirstLine && f.value("event", "") == "say" && f.value("speaker", "") == "門番" && soldier)
            atFirstLine = soldier->gameObject()->activeSelf() ? soldier->Position() : Vec3{0, 1e6f, 0};
    });
    double until = Time::time() + 30;
    while (!atFirstLine && Time::time() < until) {
        PressKey("Return");
        Frames(3);
    }
    Trace::RemoveListener(listener);
    ASSERT_TRUE(atFirstLine.has_value()) << "the soldier never spoke";
    EXPECT_NEAR(atFirstLine->y, Opening_1::SOLDIER_ENTERED_Y, 0.01f) << "walked in, not on his way";
}

TEST_F(OpeningTest, TheSoldiersWalksDoNotHoldTheDialogueAndRunTogether) {
    JumpToOpening1();
    WaitForBlock(SceneName::OPENING_1);
    auto* room = StageAs<Opening_1>();
    Npc* soldier = room->_soldier.Get();
    Npc* hero = room->_hero.Get();
    ASSERT_FALSE(soldier->gameObject()->activeSelf());

    // The door opens, 1.5 s later the soldier comes in and walks up to y = -165, facing up.
    room->MoveUpSoldier0();
    Seconds(1.4);
    EXPECT_FALSE(soldier->gameObject()->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(soldier->gameObject()->activeSelf());
    ASSERT_TRUE(
        RunUntil([&] { return std::fabs(soldier->Position().y - Opening_1::SOLDIER_ENTERED_Y) < 0.01f; }, 3));
    Frames(3);
    EXPECT_EQ(soldier->Direction(), CharacterDirection::UP);
    EXPECT_EQ(soldier->GetStatus(), Character::Status::IDLE);

    // Two walks called one after the other run at the same time.
    float heroStart = hero->Position().y;
    room->MoveUpSoldier1();
    room->MoveDownHero();
    Seconds(0.3);
    EXPECT_LT(soldier->Position().x, Opening_1::DOOR_X) << "the soldier is on his way";
    EXPECT_LT(hero->Position().y, heroStart) << "and so is the hero";

    // The hero's walk ends outside, where he is hidden; later turns of him show nothing.
    ASSERT_TRUE(RunUntil([&] { return !hero->gameObject()->activeSelf(); }, 6));
    EXPECT_NEAR(hero->Position().y, Opening_1::OUTSIDE_Y, 0.01f);
    room->HeroChangeDirectionUp();
    EXPECT_FALSE(hero->gameObject()->activeSelf());
    EXPECT_NEAR(soldier->Position().x, Opening_1::SOLDIER_PLACE_X, 0.01f);
    EXPECT_NEAR(soldier->Position().y, Opening_1::SOLDIER_PLACE_Y, 0.01f);
}

TEST_F(OpeningTest, LookingAroundTurnsFourWaysInThreeSeconds) {
    Tap("StartButton");
    ASSERT_TRUE(RunUntil([] { return StageAs<Opening_0>() != nullptr; }, 10));
    WaitForBlock(SceneName::OPENING_0);
    auto* gate = StageAs<Opening_0>();
    Npc* soldier = gate->_rightSoldier.Get();
    gate->StartCoroutine(gate->SeeAroundRightSoldier());
    std::vector<CharacterDirection> seen;
    for (int i = 0; i < 4; ++i) {
        Seconds(0.375);
        seen.push_back(soldier->Direction());
        Seconds(0.375);
    }
    using D = CharacterDirection;
    EXPECT_EQ(seen, (std::vector<D>{D::RIGHT, D::UP, D::LEFT, D::DOWN}));
}

} // namespace
} // namespace qh::title_testing
