/*
 * Drives an Animator by hand with Advance and checks the frame, state, time and events that
 * result. The fixture builds one object with a SpriteRenderer and an Animator fed by a small sheet
 * of three clips, so a test only has to pick a state with Play, advance by a known time and
 * compare. The last test goes through Engine::Frame instead, to tie the same clock to scaled game
 * time.
 */
#include "engine/render/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace qh;

namespace {

// Walk and Once last 0.5 s each (4 frames at 8 fps, 2 at 4 fps) and Idle lasts 1 s; the expected
// numbers in the tests follow from these.
std::shared_ptr<const SpriteSheet> Sheet() {
    return SpriteSheet::FromJson(nlohmann::json::parse(R"({
        "image": "a.png", "frameWidth": 4, "frameHeight": 4, "columns": 8, "frameCount": 8,
        "defaultState": "Idle",
        "states": {
            "Idle": {"frames": [6, 7], "fps": 2, "loop": true},
            "Walk": {"frames": [0, 1, 2, 3], "fps": 8, "loop": true},
            "Once": {"frames": [4, 5], "fps": 4, "loop": false}
        }})"),
                                 "a.png");
}

struct Recorder : Component, AnimationEventReceiver {
    std::vector<std::string> calls;
    bool OnAnimationEvent(const std::string& f) override {
        calls.push_back(f);
        return true;
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* go = nullptr;
    Animator* anim = nullptr;
    SpriteRenderer* sr = nullptr;
    void SetUp() override {
        engine.scenes().RegisterBuilder("S", [](Scene&) {});
        go = engine.scenes().LoadSceneNow("S")->CreateObject("a");
        sr = go->AddComponent<SpriteRenderer>();
        anim = go->AddComponent<Animator>();
        anim->SetSheet(Sheet());
    }
    // The frames shown after each of `steps` advances of dt.
    std::vector<int> Frames(int steps, float dt) {
        std::vector<int> out;
        for (int i = 0; i < steps; ++i) {
            anim->Advance(dt);
            out.push_back(anim->CurrentFrame());
        }
        return out;
    }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndShowsItsFirstFrame) {
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(anim->CurrentFrame(), 6);
    // Frame 6 of 4-pixel-wide frames in a row of 8 starts at x = 6 * 4 = 24.
    EXPECT_EQ(sr->sprite.rect.x, 24);
}

struct RateCase {
    const char* state;
    float stateSpeed;
    float dt;
    std::vector<int> frames;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.state << " at speed " << c.stateSpeed << ", dt " << c.dt;
}

class AnimatorRates : public AnimatorTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(AnimatorRates, FramesFollowTheClipRateTimesTheStateSpeed) {
    const RateCase& c = GetParam();
    anim->Play(c.state);
    anim->SetSpeed(c.state, c.stateSpeed);
    EXPECT_EQ(Frames((int)c.frames.size(), c.dt), c.frames);
}

// An advance moves dt * fps * speed frames. Walk at speed 2 moves 0.125 * 8 * 2 = 2, giving
// positions 2, 4, 6, 8 and so frames 2, 0, 2, 0; at 0.25 it moves a quarter frame and reaches
// frame 1 on the fourth advance. The times are sums of powers of two, so floats hit the frame
// boundaries exactly.
INSTANTIATE_TEST_SUITE_P(
    Rates, AnimatorRates,
    ::testing::Values(RateCase{"Walk", 1, 0.125f, {1, 2, 3, 0, 1}},     // 8 fps
                      RateCase{"Walk", 2, 0.125f, {2, 0, 2, 0}},        // twice as fast
                      RateCase{"Walk", 0.25f, 0.125f, {0, 0, 0, 1, 1}}, // a player's slow walk
                      RateCase{"Walk", 0, 0.5f, {0, 0, 0}},             // stopped
                      RateCase{"Once", 1, 0.25f, {5, 5, 5}},            // stays on its last frame
                      RateCase{"Idle", 1, 0.5f, {7, 6, 7}}));

TEST_F(AnimatorTest, NormalisedTimeCountsClipLengthsAndKeepsGrowingWhenLooping) {
    anim->Play("Walk");
    anim->Advance(0.25f);
    // 0.25 s of a 0.5 s clip is half a round; at 0.75 s it is one and a half, not wrapped back to
    // 0.5.
    EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-5);
    anim->Advance(0.5f);
    EXPECT_NEAR(anim->NormalizedTime(), 1.5f, 1e-5);
    EXPECT_EQ(anim->NormalizedTime(1), 0.f);
    EXPECT_EQ(anim->CurrentStateHash(1), 0);
    EXPECT_EQ(anim->CurrentStateHash(0), Animator::StateHash("Walk"));
}

TEST_F(AnimatorTest, PlayingTheRunningStateKeepsItGoingUnlessAskedToRestart) {
    anim->Play("Walk");
    anim->Advance(0.25f);
    anim->Play("Walk");
    EXPECT_NEAR(anim->StateTime(), 0.25f, 1e-6);
    anim->Play("Walk", true);
    EXPECT_EQ(anim->StateTime(), 0.f);
    // A finished once-state plays again when asked.
    anim->Play("Once");
    // One second is past the 0.5 s clip, so the state has finished; unlike a running one it
    // restarts without the flag.
    anim->Advance(1);
    anim->Play("Once");
    EXPECT_EQ(anim->StateTime(), 0.f);
}

TEST_F(AnimatorTest, SpeedIsKeptPerStateAcrossPlaysAndUnknownStatesAreIgnored) {
    anim->SetSpeed("Walk", 3);
    anim->Play("Idle");
    anim->Play("Walk");
    EXPECT_FLOAT_EQ(anim->GetSpeed("Walk"), 3);
    EXPECT_FLOAT_EQ(anim->GetSpeed("Idle"), 1);
    anim->Play("Dance");
    EXPECT_EQ(anim->CurrentState(), "Walk");
}

TEST_F(AnimatorTest, EventsFireAtTheirFramesAndOnceAtTheEndOfAOnceState) {
    auto* rec = go->AddComponent<Recorder>();
    std::vector<std::string> heard;
    anim->AddEventListener([&](const std::string& f) { heard.push_back(f); });
    anim->AddEvent("Once", 0, "Begin");
    anim->AddEvent("Once", 1, "Middle");
    // Once has frames 0 and 1, so index 2, the frame count, stands for the end of the clip.
    anim->AddEvent("Once", 2, "OnAnimationFinish");
    anim->Play("Once");
    anim->Advance(0);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Begin"}));
    anim->Advance(0.3f);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Begin", "Middle"}));
    anim->Advance(0.2f); // 0.5 s: played through
    anim->Advance(1);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Begin", "Middle", "OnAnimationFinish"}));
    EXPECT_EQ(heard, rec->calls);
}

TEST_F(AnimatorTest, LoopEndEventsFireEveryRoundAndABigStepFiresOneRoundAtMost) {
    auto* rec = go->AddComponent<Recorder>();
    anim->AddEvent("Walk", 4, "Lap");
    anim->Play("Walk");
    anim->Advance(0.5f);
    anim->Advance(0.5f);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Lap", "Lap"}));
    rec->calls.clear();
    // 200 rounds at 0.5 s each, still reported as a single Lap.
    anim->Advance(100);
    EXPECT_EQ(rec->calls.size(), 1u);
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateStopsTheRestOfTheStep) {
    anim->AddEvent("Walk", 1, "Switch");
    anim->AddEvent("Walk", 2, "NeverReached");
    std::vector<std::string> heard;
    anim->AddEventListener([&](const std::string& f) {
        heard.push_back(f);
        if (f == "Switch")
            anim->Play("Idle");
    });
    anim->Play("Walk");
    // 0.3 s at 8 fps is 2.4 frames, so this one step passes both events; the switch at frame 1
    // must drop the one at frame 2.
    anim->Advance(0.3f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Switch"}));
    EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ReactivatingTheObjectGoesBackToTheDefaultState) {
    anim->Play("Walk");
    anim->Advance(0.2f);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(anim->StateTime(), 0.f);
}

TEST_F(AnimatorTest, UpdateAdvancesWithScaledGameTime) {
    anim->Play("Walk");
    engine.Frame(1 / 60.f); // Start
    float before = anim->StateTime();
    qh::Time::SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i)
        engine.Frame(1 / 60.f);
    // The scale is static and outlives this test, so it goes back to 1 before the check and later
    // tests run at normal speed.
    qh::Time::SetTimeScale(1);
    // 60 frames of 1/60 s at half scale make 0.5 s.
    EXPECT_NEAR(anim->StateTime() - before, 0.5f, 1e-3);
}

} // namespace
