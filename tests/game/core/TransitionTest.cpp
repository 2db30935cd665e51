/*
 * Drives the screen cover through scene switches, plain fades and an instant cover, and checks the
 * timing, saves, camera and callbacks at each stage. Every test starts from an uncovered title
 * with an emptied trace, so the counts cover only what the test itself sets off. Time moves only
 * when a test advances it, so checks are placed just before and just after each expected moment. A
 * switch covers, holds black and replaces the scene, then stays covered until FadeOut is called,
 * while Fade uncovers by itself.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/actors/CameraController.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "support/GameFixture.h"

using namespace qh;
using qh::testing::GameFixture;

namespace {

// A content scene that uncovers the screen only when the test says so.
struct TargetScript : Component {};

class TransitionTest : public GameFixture {
protected:
    TransitionManager* t = nullptr;
    void SetUp() override {
        GameFixture::SetUp();
        engine().scenes().RegisterBuilder("Target", [](Scene& s) { s.CreateObject("script")->AddComponent<TargetScript>(); });
        ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::TITLE); }, 5));
        Seconds(1.0); // the title has uncovered
        t = TransitionManager::Instance();
        ASSERT_FALSE(t->IsFade());
        // Booting has already logged scene loads; without this the switch test would find more
        // than its one scene_loaded event.
        trace->events.clear();
    }
    size_t Saves() const { return trace->Count("save_written"); }
};

TEST_F(TransitionTest, SceneSwitchCoversSavesOnceWaitsAndReplacesTheScene) {
    double start = Time::time();
    t->FadeInTransition("Target");
    Seconds(0.72);
    EXPECT_EQ(Saves(), 0u);
    EXPECT_GT(t->CoverAlpha(), 0.9f);
    Seconds(0.02);
    EXPECT_EQ(Saves(), 1u) << "saved as the cover completes";
    EXPECT_FLOAT_EQ(t->CoverAlpha(), 1.f);
    // About 1.19 s in: the cover took 0.75 s and the 0.5 s hold runs until 1.25 s, so the title
    // must still be there. The next 0.1 s crosses that point.
    Seconds(0.45);
    EXPECT_TRUE(SceneManager::Current()->IsLoaded(SceneName::TITLE)) << "black for 0.5 s before the switch";
    Seconds(0.1);
    EXPECT_FALSE(SceneManager::Current()->IsLoaded(SceneName::TITLE));
    EXPECT_TRUE(SceneManager::Current()->IsLoaded("Target"));
    auto loads = trace->Named("scene_loaded");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_NEAR(loads[0]["t"].get<double>() - start, 1.25, 0.04);
    // Nothing uncovers until the new scene asks.
    Seconds(3);
    EXPECT_TRUE(t->IsFade());
    EXPECT_FLOAT_EQ(t->CoverAlpha(), 1.f);
    EXPECT_EQ(Saves(), 1u);
}

// Once the screen is covered for a switch, the camera goes back to its start and follows nothing:
// the next scene places it from there.
TEST_F(TransitionTest, TheCompletedCoverPutsTheCameraBackAndDropsItsTarget) {
    auto* camera = CameraController::Instance();
    ASSERT_NE(camera, nullptr);
    // The followed object belongs to the title, which stays loaded until about 1.25 s. At 0.75 s
    // it still exists, so the target can only be null because the completed cover dropped it.
    GameObject* followed = SceneManager::Current()->GetSceneByName(SceneName::TITLE)->CreateObject("Followed");
    followed->transform().SetPosition({40, 60, 0});
    camera->SetPosition({40, 60, -10});
    camera->StartTargetFollowing(followed);
    t->FadeInTransition("Target");
    Seconds(0.7);
    EXPECT_EQ(camera->Target(), followed) << "followed while the cover falls";
    Seconds(0.05);
    EXPECT_EQ(camera->Target(), nullptr);
    EXPECT_FALSE(camera->IsActive());
    EXPECT_EQ(camera->Position(), CameraController::INITIAL_POSITION);
}

TEST_F(TransitionTest, CoveredStepOutsideASwitchRunsNoCallbacks) {
    int persistent = 0;
    t->FadeInFinished.Add([&] { ++persistent; });
    // Stays negative if the step never runs, which fails the timing check below.
    double stepAt = -1;
    double start = Time::time();
    t->Fade([&] { stepAt = Time::time(); });
    Seconds(3);
    // 0.75 s of cover plus 0.5 s of black; the uncover then ends well within the 3 s.
    EXPECT_NEAR(stepAt - start, 1.25, 0.02);
    EXPECT_EQ(persistent, 0);
    EXPECT_EQ(Saves(), 0u);
    EXPECT_FALSE(t->IsFade());
    EXPECT_FLOAT_EQ(t->CoverAlpha(), 0.f);
}

TEST_F(TransitionTest, FadeInThenFadeOutKeepsIsFadeUntilTheUncoverEnds) {
    int calls = 0;
    t->FadeInStarted.Add([&] { ++calls; });
    t->FadeOutFinished.Add([&] { ++calls; });
    t->FadeIn(0.75f);
    EXPECT_TRUE(t->IsFade());
    Seconds(2);
    EXPECT_TRUE(t->IsFade());
    t->FadeOut(0.75f);
    // Just short of the 0.75 s uncover; the following 0.1 s passes its end.
    Seconds(0.7);
    EXPECT_TRUE(t->IsFade());
    Seconds(0.1);
    EXPECT_FALSE(t->IsFade());
    EXPECT_EQ(calls, 0);
}

TEST_F(TransitionTest, OnceActionsRunOnceBeforeThePersistentOnesAndLaterFadesFireNothing) {
    std::vector<std::string> order;
    t->FadeInFinished.Add([&] { order.push_back("persistent-in"); });
    t->FadeOutFinished.Add([&] { order.push_back("persistent-out"); });
    t->FadeInFinishedOnceAction = [&] { order.push_back("once-in"); };
    t->FadeOutStartedOnceAction = [&] { order.push_back("once-out-start"); };
    t->FadeInTransition("Target");
    Seconds(1.5);
    EXPECT_FALSE(t->FadeInFinishedOnceAction);
    // This uncover belongs to the switch begun above, so its callbacks still fire; once it ends,
    // the persistent ones stay registered but the plain Fade below does not call them.
    t->FadeOut(0.75f);
    Seconds(1);
    EXPECT_EQ(order, (std::vector<std::string>{"once-in", "persistent-in", "once-out-start", "persistent-out"}));
    EXPECT_FALSE(t->IsRunCallback());
    order.clear();
    t->Fade(nullptr);
    Seconds(3);
    EXPECT_TRUE(order.empty());
}

TEST_F(TransitionTest, ImmediateCoverRunsOnlyThePersistentCallbacks) {
    std::vector<std::string> order;
    t->FadeInStarted.Add([&] { order.push_back("started"); });
    t->FadeInFinished.Add([&] { order.push_back("finished"); });
    t->FadeInStartedOnceAction = [&] { order.push_back("once"); };
    t->CoverImmediatelyDisplay();
    // Checked without advancing a frame: both callbacks run inside the call itself.
    EXPECT_EQ(order, (std::vector<std::string>{"started", "finished"}));
    EXPECT_TRUE(t->FadeInStartedOnceAction) << "left for the next switch";
    EXPECT_FLOAT_EQ(t->CoverAlpha(), 1.f);
}

} // namespace
