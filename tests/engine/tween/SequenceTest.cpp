/*
 * Steps sequences by hand and compares callbacks and values with the time line built by Append,
 * Join, Insert and intervals. Logged makes float tweens that write their start and completion into
 * the shared log, so one vector shows how member and sequence callbacks interleave. The fixture's
 * TweenManager advances the tweens although it is never passed to them. Time moves only through
 * Step, in frames of 1/60 s, so 30 steps make half a second.
 */
#include "engine/tween/Sequence.h"
#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qh;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    Engine engine;
    TweenManager tweens;
    std::vector<std::string> log;
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            tweens.Update(1 / 60.f, 1 / 60.f);
    }
    // The tween keeps the pointer v, so the float must outlive it. The callbacks copy name,
    // because they run after this function has returned.
    TweenPtr Logged(const std::string& name, float* v, float end, float duration) {
        auto t = Tweens::Float([v] { return *v; }, [v](float x) { *v = x; }, end, duration);
        t->OnStart([this, name] { log.push_back(name + ".start"); }).OnComplete([this, name] {
            log.push_back(name + ".complete");
        });
        return t;
    }
};

TEST_F(SequenceTest, CallbacksRunInTimeLineOrder) {
    float a = 0, b = 0;
    auto s = Tweens::Sequence();
    s->Append(Logged("a", &a, 1, 0.5f))
        .AppendCallback([&] { log.push_back("callback"); })
        .AppendInterval(0.25f)
        .Append(Logged("b", &b, 2, 0.5f));
    s->OnStart([&] { log.push_back("seq.start"); }).OnComplete([&] { log.push_back("seq.complete"); });
    // 0.5 + 0.25 + 0.5 s; the callback takes no time. The 90 steps below last 1.5 s and so pass
    // the end.
    EXPECT_FLOAT_EQ(s->Duration(), 1.25f);
    Step(90);
    EXPECT_EQ(log, (std::vector<std::string>{"seq.start", "a.start", "a.complete", "callback", "b.start",
                                             "b.complete", "seq.complete"}));
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 2);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SequenceTest, AppendedTweensFollowJoinedAndInsertedOnesOverlap) {
    float a = 0, b = 0, c = 0;
    auto s = Tweens::Sequence();
    // Join starts b together with a at 0, and Insert puts c at 0.25 s whatever was added before.
    // The duration is the latest end, max(1, 0.5, 0.75) = 1. After 0.5 s, c has run 0.25 of its
    // 0.5 s and stands half-way.
    s->Append(Logged("a", &a, 1, 1)).Join(Logged("b", &b, 1, 0.5f)).Insert(0.25f, Logged("c", &c, 1, 0.5f));
    EXPECT_FLOAT_EQ(s->Duration(), 1);
    Step(30);
    EXPECT_NEAR(a, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_NEAR(c, 0.5f, 1e-3);
}

TEST_F(SequenceTest, AMemberStartsFromTheValueItFindsWhenItsTurnComes) {
    float v = 0;
    auto s = Tweens::Sequence();
    s->Append(Logged("up", &v, 10, 0.5f)).Append(Logged("down", &v, 4, 0.5f));
    // At 0.75 s "down" is half done. Had it read its start when it was created, it would run from
    // 0 and stand at 2, not 7.
    Step(45);
    EXPECT_NEAR(v, 7, 1e-2); // half-way from 10 to 4
    Step(20);
    EXPECT_FLOAT_EQ(v, 4);
}

TEST_F(SequenceTest, KillWithoutCompletingStopsEveryMemberWhereItIs) {
    float a = 0, b = 0;
    bool killed = false;
    auto s = Tweens::Sequence();
    s->Append(Logged("a", &a, 1, 0.5f)).Join(Logged("b", &b, 1, 1));
    s->OnComplete([&] { log.push_back("seq.complete"); }).OnKill([&] { killed = true; });
    // At 0.75 s a has finished and b is still running, so the kill meets one member of each sort.
    // OnKill runs, but neither b nor the sequence reports completion.
    Step(45);
    s->Kill();
    float aAt = a, bAt = b;
    Step(60);
    EXPECT_TRUE(killed);
    EXPECT_FLOAT_EQ(a, aAt);
    EXPECT_FLOAT_EQ(b, bAt);
    EXPECT_LT(b, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.complete"}));
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SequenceTest, CompletingJumpsEveryMemberToItsEnd) {
    float a = 0, b = 0;
    auto s = Tweens::Sequence();
    s->Append(Logged("a", &a, 1, 0.5f)).Append(Logged("b", &b, 3, 0.5f));
    // One frame starts a only. Complete must then also start and finish b, whose turn had not
    // come, and keep the order of the time line.
    Step(1);
    s->Complete();
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.complete", "b.start", "b.complete"}));
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartValuesWithTheirCallbacks) {
    float v = 0;
    int seqCompleted = 0;
    auto s = Tweens::Sequence();
    s->Append(Logged("up", &v, 1, 0.5f)).AppendCallback([&] { log.push_back("cb"); });
    s->SetLoops(3, LoopType::Restart);
    s->OnComplete([&] { ++seqCompleted; });
    Step(45); // 0.75 s: half-way through the second cycle
    // A restart puts v back to 0. If the second cycle read the value it found, it would run from 1
    // to 1 and show 1 here.
    EXPECT_NEAR(v, 0.5f, 1e-3);
    // 105 steps are 1.75 s, past the three cycles of 0.5 s. Member callbacks run once per cycle,
    // the sequence's own completion only once.
    Step(60);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(seqCompleted, 1);
    std::vector<std::string> cycle{"up.start", "up.complete", "cb"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(log, expected);
}

TEST_F(SequenceTest, TweensOfAScaleSequenceFromPopUpToPopDown) {
    engine.scenes().RegisterBuilder("S", [](Scene&) {});
    GameObject* go = engine.scenes().LoadSceneNow("S")->CreateObject("balloon");
    go->transform().SetLocalScale({0, 0, 0});
    auto s = Tweens::Sequence();
    s->Append(Tweens::Scale(go->transform(), 0.3f, 0.175f)).Append(Tweens::Scale(go->transform(), 0.f, 0.1f));
    Step(11); // 0.183 s: shrinking has begun
    // The second tween has run about 0.008 of its 0.1 s, which leaves the scale near 0.275. The
    // lower bound would catch a shrink that starts too early.
    EXPECT_LT(go->transform().localScale().x, 0.3f);
    EXPECT_GT(go->transform().localScale().x, 0.2f);
    Step(10);
    EXPECT_EQ(go->transform().localScale(), (Vec3{0, 0, 0}));
}

TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstUpdate) {
    bool done = false;
    // The returned pointer is dropped at once, so the sequence has to live on without the test
    // holding it.
    Tweens::Sequence()->OnComplete([&] { done = true; });
    Step(1);
    EXPECT_TRUE(done);
}

} // namespace
