#include "StageFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/events/TransitionEvent.h"
#include "game/stage/TestPlaceA.h"
#include "support/FileText.h"

namespace qh::stage_testing {
namespace {

using TestPlaceScene = StageFixture;

std::string DemoText() { return qh::testing::FileText(std::string(QH_CONTENT_DIR) + "/demos/testplace.jsonl"); }

// The shipped demo is the playthrough: walk up to the villager facing him, see the balloon,
// search, read, pick an option, leave by the east exit.
TEST_F(TestPlaceScene, ThePlaythroughDemoReachesTheEasternPlaceWithTheApple) {
    std::string demo = DemoText();
    ASSERT_FALSE(demo.empty());
    // From the first step (the fixture has waited for control already) to before the quit.
    demo = demo.substr(demo.find("{\"after\": 0.5, \"axis\""));
    demo = demo.substr(0, demo.find("{\"after\": 1.0, \"quit\""));
    // Up to the search: the hero faces the villager and the balloon offers the talk.
    size_t search = demo.find("{\"after\": 0.5, \"key\": \"Return\"");
    ASSERT_NE(search, std::string::npos);
    Play(demo.substr(0, search), 30);
    EXPECT_EQ(Hero()->Direction(), CharacterDirection::UP);
    EXPECT_TRUE(Hero()->IsShowingEmotion());
    ASSERT_NE(EventManager::Instance()->NearSearchEvent(), nullptr);
    EXPECT_EQ(EventManager::Instance()->NearSearchEvent()->name(), "Villager");
    Play(demo.substr(search), 120);

    EXPECT_TRUE(SceneManager::Current()->IsLoaded("TestPlaceB"));
    EXPECT_FALSE(SceneManager::Current()->IsLoaded("TestPlaceA"));
    ASSERT_NE(Hero(), nullptr);
    EXPECT_TRUE(Hero()->IsBehavior());
    EXPECT_NEAR(Hero()->Position().x, 0, 0.5f);
    EXPECT_EQ(Hero()->Direction(), CharacterDirection::RIGHT);

    EXPECT_TRUE(Progress().HasItem("りんご"));
    EXPECT_TRUE(Progress().HasCompletedQuest(TestPlaceA::QUEST_TALKED));

    auto says = trace->Named("say");
    ASSERT_GE(says.size(), 4u);
    EXPECT_EQ(says[0]["speaker"], "村人");
    EXPECT_EQ(says[1]["speaker"], "") << "narration";
    auto menus = trace->Named("menu");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0]["options"].size(), 3u);
    EXPECT_EQ(trace->Named("option_chosen").at(0)["text"], "りんごをちょうだい");
    EXPECT_EQ(trace->Strings("block_started", "name"),
              (std::vector<std::string>{"村人", "あいさつ", "りんご"}));
    EXPECT_EQ(trace->Named("exit").at(0)["target"], "TestPlaceB");

    // The door sounds: one as the screen darkens, the other as the new place appears.
    auto indexOf = [this](const std::string& event, const std::string& field, const std::string& value) {
        std::vector<size_t> at;
        for (size_t i = 0; i < trace->events.size(); ++i)
            if (trace->events[i]["event"] == event && trace->events[i].value(field, "") == value)
                at.push_back(i);
        return at;
    };
    auto exitAt = indexOf("exit", "target", "TestPlaceB");
    auto loadedAt = indexOf("scene_loaded", "name", "TestPlaceB");
    auto openAt = indexOf("se", "name", "system_open_wood_door0");
    auto closeAt = indexOf("se", "name", "system_close_wood_door0");
    ASSERT_EQ(exitAt.size(), 1u);
    ASSERT_EQ(loadedAt.size(), 1u);
    ASSERT_EQ(openAt.size(), 1u);
    ASSERT_EQ(closeAt.size(), 1u);
    EXPECT_GT(openAt[0], exitAt[0]);
    EXPECT_LT(openAt[0], loadedAt[0]);
    EXPECT_GT(closeAt[0], loadedAt[0]);
}

// An exit that fades the music out (fadeOutBgm) stops it over a second as the hero steps in; one
// without leaves it playing into the switch.
TEST_F(TestPlaceScene, AnExitWithFadeOutBgmStopsTheMusicAsTheHeroLeaves) {
    for (bool fadeOut : {false, true}) {
        SCOPED_TRACE(fadeOut ? "fadeOutBgm" : "plain");
        auto* here = SceneManager::Current()->GetSceneByName("TestPlaceA");
        ASSERT_NE(here, nullptr);
        GameObject* go = here->CreateObject("ToTheMaze");
        go->transform().SetPosition({-14, 4, 0});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {8, 12};
        auto* exit = go->AddComponent<TransitionEvent>();
        exit->_targetSceneName = "TestPlaceA";
        exit->_isFadeOutBgm = fadeOut;
        Frames(2);
        trace->events.clear();
        Play(R"({"after": 0, "axis": [-1, 0]}
{"waitFor": {"event": "exit"}, "after": 0, "timeout": 2}
{"after": 0, "axis": [0, 0]})");
        size_t stops = 0;
        for (auto& e : trace->Named("bgm"))
            if (e.value("action", "") == "stop") {
                ++stops;
                EXPECT_DOUBLE_EQ(e.value("fade", -1.0), 1.0);
            }
        EXPECT_EQ(stops, fadeOut ? 1u : 0u);
        ASSERT_TRUE(RunUntil([] { return PlayerManager::Instance()->Player() && PlayerManager::Instance()->Player()->IsBehavior(); }, 10));
    }
}

TEST_F(TestPlaceScene, AnExitByTheTablesHandsOverItsPositionAndFacing) {
    GameObject* go = SceneManager::Current()->GetSceneByName("TestPlaceA")->CreateObject("ToTheMaze");
    go->transform().SetPosition({-14, 4, 0});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {8, 12};
    auto* exit = go->AddComponent<TransitionEvent>();
    exit->_targetScene = TransitionEvent::TargetScene::LOST_FOREST_2;
    exit->_targetPosition = TransitionEvent::TargetPosition::LOST_FOREST_DOWN_ROAD;
    exit->_initialDirection = TransitionEvent::InitialDirection::UP;
    Frames(2);
    EXPECT_EQ(trace->Count("exit"), 0u) << "the hero faces down, away from it";
    Play(R"({"after": 0, "axis": [-1, 0]}
{"waitFor": {"event": "exit"}, "after": 0, "timeout": 2}
{"after": 0, "axis": [0, 0]})");
    EXPECT_EQ(trace->Named("exit").at(0)["target"], "LostForest_2");
    EXPECT_EQ(PlayerManager::Instance()->InitialPosition(), Vec3(0, -300, 0));
    EXPECT_EQ(PlayerManager::Instance()->InitialDirection(), CharacterDirection::UP);
    EXPECT_TRUE(TransitionManager::Instance()->IsFade());
    EXPECT_EQ(PlayerManager::Instance()->Player(), nullptr) << "handed over";
    Frames(2);
    EXPECT_EQ(trace->Count("exit"), 1u) << "one walk in, one switch";
}

TEST_F(TestPlaceScene, WalkingBackwardsIntoTheExitDoesNotLeave) {
    // Facing west, the hero is slid east into the exit by script: only its west hit zone is on.
    Play(R"({"after": 0, "axis": [-1, 0]}
{"after": 0.1, "axis": [0, 0]})");
    ASSERT_EQ(Hero()->Direction(), CharacterDirection::LEFT);
    // Up to where its body is well inside the exit and its back zone still short of it.
    for (float x = 0; x <= 146; x += 2) {
        Hero()->ChangePosition({x, 0, 0});
        Frames(1);
    }
    Frames(10);
    EXPECT_EQ(trace->Count("exit"), 0u);
    EXPECT_FALSE(TransitionManager::Instance()->IsFade());
    // Turning round inside it leaves.
    Play(R"({"after": 0, "axis": [1, 0]}
{"after": 0.1, "axis": [0, 0]})");
    EXPECT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded("TestPlaceB"); }, 10));
}

TEST_F(TestPlaceScene, TheReachingZoneRunsItsLineAndGivesControlBack) {
    Play(R"({"after": 0, "axis": [1, -1]}
{"waitFor": {"event": "say", "text": "きれいな花が咲いている。"}, "after": 0}
{"after": 0, "axis": [0, 0]}
{"after": 1.0, "key": "Return"}
{"waitFor": {"event": "player_active"}, "after": 0})");
    EXPECT_TRUE(Hero()->IsBehavior());
    EXPECT_EQ(trace->Named("reaching_zone").at(0)["name"], "Flowers");
}

} // namespace
} // namespace qh::stage_testing
