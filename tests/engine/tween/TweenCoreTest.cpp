/*
 * Follows a single float tween from its start to each way it can end: by running out, by Kill, by
 * Complete or with its target. The tweens read and write local variables through a getter and a
 * setter, and they advance only when Step updates the fixture's TweenManager by frames of 1/60 s.
 */
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace qh;

namespace {

class TweenCoreTest : public ::testing::Test {
protected:
    Engine engine;
    TweenManager tweens;
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) tweens.Update(1 / 60.f, 1 / 60.f);
    }
};

TEST_F(TweenCoreTest, FloatTweenIsLinearByDefaultAndCompletesOnce) {
    float v = 0;
    int completed = 0;
    Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f)->OnComplete([&] { ++completed; });
    Step(30);
    EXPECT_NEAR(v, 0.5f, 1e-4);
    Step(30);
    EXPECT_FLOAT_EQ(v, 1.f);
    // Frames after the end must not report the completion again, and the finished tween must have
    // left the manager.
    Step(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenCoreTest, StartValueIsTakenWhenTheTweenStarts) {
    float v = 0;
    auto t = Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 10.f, 1.f);
    t->SetDelay(0.5f);
    v = 4; // changed before the delay is over
    // These 30 steps use up the delay, and the getter is read only then. The next 30 give 4 + 6 /
    // 2 = 7; a start read at creation would give 5.
    Step(30);
    EXPECT_FLOAT_EQ(v, 4.f);
    Step(30);
    EXPECT_NEAR(v, 7.f, 1e-3);
}

TEST_F(TweenCoreTest, KillStopsWithoutCompletingAndCompleteJumpsToTheEnd) {
    float v = 0;
    bool completed = false;
    auto t = Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
    t->OnComplete([&] { completed = true; });
    Step(15);
    t->Kill();
    float stopped = v;
    // Long enough for the tween to have finished had it not been killed.
    Step(60);
    EXPECT_FLOAT_EQ(v, stopped);
    EXPECT_FALSE(completed);

    auto u = Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 3.f, 1.f);
    // The flag is shared with the first tween. It is still false here, as checked above, so only
    // this completion can set it.
    u->OnComplete([&] { completed = true; });
    Step(1);
    u->Complete();
    EXPECT_FLOAT_EQ(v, 3.f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenCoreTest, TweenOfADestroyedTargetEndsQuietly) {
    engine.scenes().RegisterBuilder("S", [](Scene&) {});
    Scene* s = engine.scenes().LoadSceneNow("S");
    GameObject* go = s->CreateObject("x");
    float v = 0;
    bool completed = false;
    Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f)
        ->SetTarget(go->LifeToken())
        .OnComplete([&] { completed = true; });
    Step(10);
    Destroy(go);
    // A frame of zero length lets the engine process the destroyed object without any time
    // passing.
    engine.Frame(0);
    // More than the tween's whole second, so a completion would have shown. The dead target must
    // end it without the callback and remove it from the manager.
    Step(100);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenCoreTest, RestartLoopsJumpBackEachCycle) {
    float v = 0;
    int completed = 0;
    Tweens::Float([&] { return 0.f; }, [&](float x) { v = x; }, 1.f, 0.5f)
        ->SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completed; });
    Step(45); // 0.75 s: half-way through the second cycle
    EXPECT_NEAR(v, 0.5f, 1e-3);
    // Makes 1.5 s in all, exactly three cycles. The last one stays at its end value and does not
    // jump back to 0.
    Step(45);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(v, 1.f);
}

} // namespace
