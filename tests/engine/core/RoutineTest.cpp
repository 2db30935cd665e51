/*
 * Runs coroutines on a component and steps the engine by hand at 60 frames a second, to pin down
 * the frame in which each kind of wait resumes. StartCoroutine runs a routine at once up to its
 * first suspension, and Engine::Frame drives the rest. The routines leave their trace in the
 * component's log, often with the frame number, and the tests compare it.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qh;

namespace {

struct Recorder : Component {
    std::vector<std::string> log;
    // The text is taken by value because it is used after the wait: the coroutine keeps its own
    // copy, while a reference could outlive the caller's string.
    Routine WaitThenLog(float seconds, std::string what) {
        co_await Wait(seconds);
        log.push_back(what + "@" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        log.push_back("child-start");
        co_await Wait(0.1f);
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-start");
        co_await Child();
        log.push_back("parent-after-child@" + std::to_string(Time::frameCount()));
    }
    Routine Frames() {
        log.push_back("f" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("f" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        log.push_back("eof" + std::to_string(Time::frameCount()));
    }
    // Has no end of its own, so it stops only when it is destroyed from outside.
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    Scene* scene = nullptr;
    Recorder* rec = nullptr;
    void SetUp() override {
        // The builder runs inside LoadSceneNow, so rec is set by the time SetUp returns.
        engine.scenes().RegisterBuilder("S", [this](Scene& s) { rec = s.CreateObject("r")->AddComponent<Recorder>(); });
        scene = engine.scenes().LoadSceneNow("S");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
    }
};

TEST_F(RoutineTest, WaitsResumeOnTheFrameTheirTimeIsReached) {
    struct Case {
        float seconds;
        int frame;
    };
    // At 60 fps a wait of 0.75 s started before frame 1 resumes on frame 45.
    for (Case c : {Case{0.75f, 45}, Case{0.5f, 30}, Case{0.02f, 2}, Case{0.f, 1}}) {
        // The times are frames rounded up: 0.02 s is 1.2 frames and resumes on the 2nd, and a wait
        // of 0 still takes one frame. The frame count runs on from case to case, hence the start
        // value.
        rec->log.clear();
        int64_t start = Time::frameCount();
        rec->StartCoroutine(rec->WaitThenLog(c.seconds, "w"));
        Frames(60);
        ASSERT_EQ(rec->log.size(), 1u) << c.seconds;
        EXPECT_EQ(rec->log[0], "w@" + std::to_string(start + c.frame)) << c.seconds;
    }
}

TEST_F(RoutineTest, ParentResumesInTheFrameItsChildEnds) {
    rec->StartCoroutine(rec->Parent());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"parent-start", "child-start"}));
    Frames(10);
    ASSERT_EQ(rec->log.size(), 4u);
    EXPECT_EQ(rec->log[2], "child-end");
    // 0.1 s is 6 frames, and the count starts at 0, so the absolute number can be compared.
    EXPECT_EQ(rec->log[3], "parent-after-child@6");
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    rec->StartCoroutine(rec->Frames());
    Frames(2);
    // f0 is logged inside StartCoroutine, before a frame has run.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"f0", "f1", "eof1"}));
}

TEST_F(RoutineTest, RoutineDiesWithItsObject) {
    rec->StartCoroutine(rec->Forever());
    Frames(3);
    EXPECT_EQ(rec->log.size(), 3u);
    Destroy(rec->gameObject());
    Frames(3);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, UntilChecksAtOnceAndThenEveryFrame) {
    bool flag = true;
    int resumed = 0;
    // The closure is a named local because the coroutine reads its captures through it after each
    // suspension; a temporary would be gone by then.
    auto body = [&]() -> Routine {
        co_await Until([&] { return flag; });
        ++resumed;
        // Lowered so that the second wait really suspends.
        flag = false;
        co_await Until([&] { return flag; });
        ++resumed;
    };
    rec->StartCoroutine(body());
    EXPECT_EQ(resumed, 1);
    Frames(3);
    EXPECT_EQ(resumed, 1);
    flag = true;
    Frames(1);
    EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, AwaitingAStartedRoutineOfAnotherObject) {
    Recorder* other = scene->CreateObject("o")->AddComponent<Recorder>();
    RoutineHandle h = other->StartCoroutine(other->WaitThenLog(0.2f, "other"));
    bool after = false;
    auto body = [&]() -> Routine {
        co_await h;
        after = true;
    };
    rec->StartCoroutine(body());
    // 0.2 s is 12 frames, so the 11th is still too early.
    Frames(11);
    EXPECT_FALSE(after);
    Frames(1);
    EXPECT_TRUE(after);
    // A routine awaited after its owner died goes on instead of hanging.
    RoutineHandle h2 = other->StartCoroutine(other->Forever());
    bool released = false;
    auto waiter = [&]() -> Routine {
        co_await h2;
        released = true;
    };
    rec->StartCoroutine(waiter());
    Destroy(other->gameObject());
    Frames(2);
    EXPECT_TRUE(released);
}

TEST_F(RoutineTest, TimeScaleStretchesWaits) {
    // At half speed a frame adds 1/120 s, so 0.5 s takes 60 frames.
    Time::SetTimeScale(0.5f);
    rec->StartCoroutine(rec->WaitThenLog(0.5f, "slow"));
    Frames(59);
    EXPECT_TRUE(rec->log.empty());
    Frames(1);
    EXPECT_EQ(rec->log.size(), 1u);
    // The scale is set by a static call, not on this engine, so it is put back for the tests that
    // follow.
    Time::SetTimeScale(1.f);
}

} // namespace
