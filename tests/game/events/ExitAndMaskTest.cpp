/*
 * Checks how map exits translate between members, scene names and positions, how their map
 * properties are parsed, how a zone's operation names are split, and how the event mask's bars
 * slide and fade. The exit and zone tests call static functions or a bare TransitionEvent, with no
 * engine behind them. The mask tests build a small "UI" scene in a real Engine whose tween phase
 * drives a TweenManager, so the bars move only while Seconds runs frames.
 */
#include "engine/content/MapProperties.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/events/EventMaskController.h"
#include "game/events/EventReaction.h"
#include "game/events/TransitionEvent.h"

#include <gtest/gtest.h>

namespace qh {
namespace {

using TS = TransitionEvent::TargetScene;
using TP = TransitionEvent::TargetPosition;
using ID = TransitionEvent::InitialDirection;

// A failed lookup gives an ordinary member, NOTHING for a place and VILLAGE for a scene name, so a
// caller cannot tell an unknown scene from the village by the result alone.
TEST(ExitTables, ReverseLookupsFallBackToTheFirstMember) {
    // Neighbouring floats near 166 lie about 0.0000153 apart; squared that is about 2.3e-10,
    // already over the limit, so y has to match to the last bit.
    EXPECT_EQ(TransitionEvent::GetTargetPositionKey({305, -166, 0}), TP::PLAYER_HOUSE_ENTRANCE);
    // One float step off is another place: only a squared distance below 1e-10 matches.
    EXPECT_EQ(TransitionEvent::GetTargetPositionKey({305, -166.00002f, 0}), TP::NOTHING);
    EXPECT_EQ(TransitionEvent::GetTargetPositionKey({-16, -190, 0}), TP::CAVE_EXIT);
    EXPECT_EQ(TransitionEvent::GetTargetPositionKey({0, 0, 0}), TP::NOTHING);
    EXPECT_EQ(TransitionEvent::GetTargetPositionKey({1, 2, 3}), TP::NOTHING);
    EXPECT_EQ(TransitionEvent::GetTargetSceneKey("Title"), TS::VILLAGE);
    EXPECT_EQ(TransitionEvent::GetTargetSceneKey("LostForest_2"), TS::LOST_FOREST_2);
    EXPECT_EQ(TransitionEvent::GetInitialAnimationKey(CharacterDirection::LEFT), ID::LEFT);
    EXPECT_EQ(TransitionEvent::GetTargetSceneValue(TS::LOST_FOREST_2), "LostForest_2");
    EXPECT_EQ(TransitionEvent::GetTargetPositionValue(TP::LOST_FOREST_DOWN_ROAD), Vec3(0, -300, 0));
    EXPECT_EQ(TransitionEvent::GetInitialDirectionValue(ID::UP), CharacterDirection::UP);
}

// Digits are read as the member's number and checked against that enum's own range: 10 is no
// target scene, while 19 is still a target position. Anything unknown gives nullopt instead of the
// fallback member used by the reverse lookups.
TEST(ExitProperties, MembersByNumberOrName) {
    EXPECT_EQ(TransitionEvent::ParseTargetScene("6"), TS::LOST_FOREST_2);
    EXPECT_EQ(TransitionEvent::ParseTargetScene("LOST_FOREST_2"), TS::LOST_FOREST_2);
    EXPECT_EQ(TransitionEvent::ParseTargetScene("10"), std::nullopt);
    EXPECT_EQ(TransitionEvent::ParseTargetScene("-1"), std::nullopt);
    EXPECT_EQ(TransitionEvent::ParseTargetScene("Village"), std::nullopt) << "members, not scene names";
    EXPECT_EQ(TransitionEvent::ParseTargetPosition("19"), TP::FIGHTER_HOUSE_ENTRANCE);
    EXPECT_EQ(TransitionEvent::ParseTargetPosition("CAVE_EXIT"), TP::CAVE_EXIT);
    EXPECT_EQ(TransitionEvent::ParseInitialDirection("3"), ID::LEFT);
    EXPECT_EQ(TransitionEvent::ParseInitialDirection("NORTH"), std::nullopt);
}

TEST(ExitProperties, ConfigureReadsTheMapAndNamesWhatIsWrong) {
    TransitionEvent exit;
    MapProperties good;
    // Numbers and member names are both accepted, and one exit may mix them.
    good.Set("targetScene", PropertyValue::Int(6));
    good.Set("targetPosition", PropertyValue::String("LOST_FOREST_DOWN_ROAD"));
    good.Set("initialDirection", PropertyValue::Int(1));
    good.Set("seBefore", PropertyValue::String("system_open_door"));
    good.Set("fadeOutBgm", PropertyValue::Bool(true));
    // An empty string means success; otherwise the returned text names the faulty properties.
    EXPECT_EQ(exit.Configure(good), "");
    EXPECT_EQ(exit.TargetSceneName(), "LostForest_2");
    EXPECT_EQ(exit._targetPosition, TP::LOST_FOREST_DOWN_ROAD);
    EXPECT_EQ(exit._initialDirection, ID::UP);
    EXPECT_EQ(exit._seBeforeTransition, "system_open_door");
    EXPECT_EQ(exit._seAfterTransition, "");
    EXPECT_TRUE(exit._isFadeOutBgm);

    MapProperties bad;
    bad.Set("targetScene", PropertyValue::Int(12));
    bad.Set("initialDirection", PropertyValue::String("NORTH"));
    // Both faults must appear in the text of one call, so Configure may not stop at the first bad
    // property.
    std::string problems = exit.Configure(bad);
    EXPECT_NE(problems.find("targetScene '12'"), std::string::npos) << problems;
    EXPECT_NE(problems.find("initialDirection 'NORTH'"), std::string::npos) << problems;
    EXPECT_NE(TransitionEvent().Configure(MapProperties{}).find("no targetScene"), std::string::npos);

    // A scene name given outright replaces targetScene, which is then not required, and it may
    // name a scene that has no member in the enum.
    MapProperties elsewhere;
    elsewhere.Set("targetSceneName", PropertyValue::String("TestPlaceB"));
    TransitionEvent test;
    EXPECT_EQ(test.Configure(elsewhere), "");
    EXPECT_EQ(test.TargetSceneName(), "TestPlaceB");
}

// Names are cut at both ';' and ',', trimmed, and dropped when blank: " A; B ,C;; " leaves two
// empty pieces after C, and neither may become an operation.
TEST(ZoneReaction, OperationNamesFromTheMap) {
    EXPECT_EQ(EventReaction::SplitNames("村長と話す"), std::vector<std::string>{"村長と話す"});
    EXPECT_EQ(EventReaction::SplitNames(" A; B ,C;; "), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(EventReaction::SplitNames("").empty());
}

// The mask's bars under a canvas group, with tweens running at 50 frames a second.
class EventMaskTest : public ::testing::Test {
protected:
    Engine engine;
    TweenManager tweens;
    EventMaskController* mask = nullptr;

    EventMaskTest() {
        engine.AddHook(Engine::Phase::Tween,
                       [this](float dt) { tweens.Update(dt, Time::unscaledDeltaTime()); });
        // The builder adds no EventMaskController itself, only the named object with its canvas
        // group and bars. The bars differ in height so that a Height() of 90 cannot have come from
        // the 80 high header.
        engine.scenes().RegisterBuilder("UI", [](Scene& s) {
            GameObject* go = s.CreateObject(EventMaskController::OBJECT_NAME);
            go->AddComponent<CanvasGroup>();
            s.CreateObject("Header", go)->AddComponent<RectTransform>()->sizeDelta = {1280, 80};
            s.CreateObject("Footer", go)->AddComponent<RectTransform>()->sizeDelta = {1280, 90};
        });
        engine.scenes().LoadSceneNow("UI");
        mask = EventMaskController::Find();
        // Every test starts from the hidden state: alpha 0, the header 40 up and the footer 40
        // down.
        mask->HideImmediatelyMask();
    }
    void Seconds(float s) {
        // Adding a half rounds to the nearest whole frame, so a product that falls just short of
        // an integer does not lose one; 0.5 s gives 25 frames.
        for (int i = 0; i < (int)(s * 50 + 0.5f); ++i)
            engine.Frame(1 / 50.f);
    }
    float Alpha() const { return mask->_canvasGroup->alpha; }
    Vec2 Header() const { return mask->_header->anchoredPosition; }
    Vec2 Footer() const { return mask->_footer->anchoredPosition; }
};

TEST_F(EventMaskTest, FoundByNameWithItsBarsAndTheirHeight) {
    ASSERT_NE(mask->_canvasGroup, nullptr);
    ASSERT_NE(mask->_header, nullptr);
    ASSERT_NE(mask->_footer, nullptr);
    EXPECT_FLOAT_EQ(mask->Height(), 90);
    EXPECT_EQ(EventMaskController::Find(), mask) << "one controller, not one per lookup";
}

TEST_F(EventMaskTest, ShowThenHideASecondLaterEndsHiddenAfterTwoSeconds) {
    mask->ShowMask();
    Seconds(0.5f);
    // Showing takes one second, so 25 frames are half of it: alpha near 0.5 and each bar 20 of its
    // 40 units from its place.
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(Header().y, 20, 2);
    EXPECT_NEAR(Footer().y, -20, 2);
    Seconds(0.5f);
    EXPECT_NEAR(Alpha(), 1, 1e-4);
    mask->HideMask();
    Seconds(1.0f);
    EXPECT_NEAR(Alpha(), 0, 1e-4);
    EXPECT_NEAR(Header().y, 40, 1e-3);
    EXPECT_NEAR(Footer().y, -40, 1e-3);
}

TEST_F(EventMaskTest, HidingHalfWayTakesOverFromWhereTheBarsAre) {
    mask->ShowMask();
    Seconds(0.5f);
    mask->HideImmediatelyMask();
    // The interrupted show had half a second left. Running a whole second would let a surviving
    // tween pull the bars back in, so the exact values below prove that it was stopped.
    Seconds(1.0f);
    EXPECT_EQ(Alpha(), 0.f) << "the show tween no longer pulls";
    EXPECT_EQ(Header(), Vec2(0, 40));
    // No frame runs after this call, so the immediate variant has to set alpha and positions
    // itself.
    mask->ShowImmediatelyMask();
    EXPECT_EQ(Alpha(), 1.f);
    EXPECT_EQ(Footer(), Vec2(0, 0));
}

} // namespace
} // namespace qh
