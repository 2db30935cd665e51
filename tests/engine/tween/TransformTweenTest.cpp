/*
 * Checks tweens that move, scale, jump and shake a Transform, and tests JumpArc and ShakePath
 * directly without one. SetUp loads an empty scene in which the tests create their objects; Step
 * then advances the fixture's TweenManager in frames of 1/60 s. Final positions are compared as
 * whole vectors, values midway within a tolerance. Tests that need the same shake twice seed
 * Random with the same number before each.
 */
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qh;

namespace {

class TransformTweenTest : public ::testing::Test {
protected:
    Engine engine;
    TweenManager tweens;
    Scene* scene = nullptr;
    void SetUp() override {
        engine.scenes().RegisterBuilder("S", [](Scene&) {});
        scene = engine.scenes().LoadSceneNow("S");
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            tweens.Update(1 / 60.f, 1 / 60.f);
    }
};

TEST_F(TransformTweenTest, AbsoluteAndRelativeMovesOnOneAxisLeaveTheOtherAlone) {
    GameObject* go = scene->CreateObject("a");
    go->transform().SetPosition({10, 20, 0});
    // Both tweens write to the same position, so each must keep the other axis as it finds it.
    // After 0.5 s, x is 10 + 30 / 2 = 25, while the relative y has already ended at 20 - 10 = 10.
    Tweens::MoveX(go->transform(), 40, 1);
    Tweens::MoveY(go->transform(), -10, 0.5f)->SetRelative();
    Step(30);
    EXPECT_NEAR(go->transform().position().x, 25, 1e-3);
    EXPECT_NEAR(go->transform().position().y, 10, 1e-3);
    Step(30);
    EXPECT_EQ(go->transform().position(), (Vec3{40, 10, 0}));
}

TEST_F(TransformTweenTest, WorldMoveOfAChildLandsOnTheWorldPointLocalMoveOnTheLocalOne) {
    GameObject* parent = scene->CreateObject("p");
    parent->transform().SetPosition({100, 100, 0});
    GameObject* a = scene->CreateObject("a", parent);
    GameObject* b = scene->CreateObject("b", parent);
    // The parent stands at (100, 100), so a needs the local position (-95, -94) to reach the world
    // point (5, 6). The same numbers taken as local put b at (105, 106) in the world.
    Tweens::Move(a->transform(), {5, 6, 0}, 0.25f);
    Tweens::LocalMove(b->transform(), {5, 6, 0}, 0.25f);
    Step(20);
    EXPECT_EQ(a->transform().position(), (Vec3{5, 6, 0}));
    EXPECT_EQ(b->transform().position(), (Vec3{105, 106, 0}));
}

TEST_F(TransformTweenTest, SnappingRoundsEveryAppliedValue) {
    GameObject* go = scene->CreateObject("a");
    // The plain movement is 1/6 of a unit per frame, so fractions would show up at once without
    // snapping.
    Tweens::LocalMoveX(go->transform(), 10, 1, true);
    for (int i = 0; i < 60; ++i) {
        Step(1);
        float x = go->transform().localPosition().x;
        EXPECT_EQ(x, std::round(x));
    }
}

TEST_F(TransformTweenTest, ScaleTweensTheLocalScale) {
    GameObject* go = scene->CreateObject("a");
    go->transform().SetLocalScale({0, 0, 0});
    Tweens::Scale(go->transform(), 0.3f, 0.175f)->SetEase(Ease::Linear);
    Step(6); // 0.1 s
    // 0.1 of 0.175 s gives about 0.171. Six more steps reach 0.2 s, past the end, where all three
    // axes must hold the full 0.3.
    EXPECT_NEAR(go->transform().localScale().x, 0.3f * 0.1f / 0.175f, 1e-4);
    Step(6);
    EXPECT_EQ(go->transform().localScale(), (Vec3{0.3f, 0.3f, 0.3f}));
}

struct JumpCase {
    int jumps;
    float height;
    float duration;
};

void PrintTo(const JumpCase& c, std::ostream* os) {
    *os << c.jumps << " jumps " << c.height << " high in " << c.duration << " s";
}

class JumpTable : public TransformTweenTest, public ::testing::WithParamInterface<JumpCase> {};

// Samples every frame and counts the hops as the local maxima of y above the line.
TEST_P(JumpTable, HopsTheGivenNumberOfTimesPeaksAtTheHeightAndLandsAtTheEnd) {
    const JumpCase& c = GetParam();
    GameObject* go = scene->CreateObject("a");
    go->transform().SetLocalPosition({3, 4, 0});
    // A relative jump by zero ends where it began, so y minus the start height of 4 is the arc
    // alone.
    Tweens::LocalJump(go->transform(), {0, 0, 0}, c.height, c.jumps, c.duration)->SetRelative();
    // Starts with the height before the first frame, so that the first rise has something to be
    // compared with.
    std::vector<float> ys{4};
    // Rounded, because a cast would lose a frame if the product came out just below a whole
    // number. The two extra frames include the landing: 0.3 s gives 18 + 2.
    int frames = (int)std::lround(c.duration * 60) + 2;
    for (int i = 0; i < frames; ++i) {
        Step(1);
        ys.push_back(go->transform().localPosition().y);
    }
    int peaks = 0;
    float highest = 0;
    for (size_t i = 1; i + 1 < ys.size(); ++i) {
        // Strict on the left and not on the right, so a flat top of two equal samples counts as
        // one peak.
        if (ys[i] > ys[i - 1] && ys[i] >= ys[i + 1])
            ++peaks;
        highest = std::max(highest, ys[i] - 4);
    }
    EXPECT_EQ(peaks, c.jumps);
    EXPECT_NEAR(highest, c.height, c.height * 0.05f);
    EXPECT_EQ(go->transform().localPosition(), (Vec3{3, 4, 0}));
}

INSTANTIATE_TEST_SUITE_P(Jumps, JumpTable,
                         ::testing::Values(JumpCase{1, 10, 0.3f}, JumpCase{2, 10, 0.6f},
                                           JumpCase{3, 5, 1.2f}));

TEST(JumpArc, IsAParabolaPerHop) {
    // The values fit 4 * height * t * (1 - t), with t the fraction of the current hop: one hop at
    // 0.25 gives 4 * 10 * 0.25 * 0.75 = 7.5. With two hops, 0.25 is the top of the first, and 0.5
    // is the touch-down between them.
    EXPECT_FLOAT_EQ(Tweens::JumpArc(0.5f, 10, 1), 10);
    EXPECT_FLOAT_EQ(Tweens::JumpArc(0.25f, 10, 2), 10);
    EXPECT_FLOAT_EQ(Tweens::JumpArc(0.25f, 10, 1), 7.5f);
    EXPECT_FLOAT_EQ(Tweens::JumpArc(0.5f, 10, 2), 0);
    EXPECT_FLOAT_EQ(Tweens::JumpArc(1, 10, 3), 0);
    // No hops asked for still gives one.
    EXPECT_FLOAT_EQ(Tweens::JumpArc(0.5f, 10, 0), 10);
}

TEST_F(TransformTweenTest, JumpToAnotherPointMovesStraightInXAndArcsInY) {
    GameObject* go = scene->CreateObject("a");
    Tweens::Jump(go->transform(), {10, 0, 0}, 8, 1, 1);
    // Half the time is half the way in x and the top of the single hop in y.
    Step(30);
    EXPECT_NEAR(go->transform().position().x, 5, 1e-3);
    EXPECT_NEAR(go->transform().position().y, 8, 1e-3);
}

struct ShakeCase {
    float duration, strength;
    int vibrato;
    float randomness;
    bool fadeOut;
    // Expected number of path points. The cases follow vibrato times duration rounded down, but at
    // least 2: 10 * 0.75 gives 7, and 10 * 0.1 gives 2.
    size_t segments;
};

void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << "strength " << c.strength << ", vibrato " << c.vibrato << (c.fadeOut ? ", fading" : "");
}

class ShakeTable : public TransformTweenTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTable, StaysWithinStrengthAndEndsWhereItStarted) {
    const ShakeCase& c = GetParam();
    Random::Seed(7);
    GameObject* go = scene->CreateObject("a");
    go->transform().SetLocalPosition({100, 50, 0});
    Tweens::ShakePosition(go->transform(), c.duration, c.strength, c.vibrato, c.randomness, false, c.fadeOut);
    // Guards against a shake that does nothing, which would satisfy the bound on the offset just
    // as well.
    bool moved = false;
    int frames = (int)std::lround(c.duration * 60);
    // Stops one frame short of the end; the two steps after the loop then carry the tween past it.
    for (int i = 0; i < frames - 1; ++i) {
        Step(1);
        Vec3 off = go->transform().localPosition() - Vec3{100, 50, 0};
        // The small extra allows for rounding when the start position is added and subtracted
        // again.
        EXPECT_LE(off.Length(), c.strength + 1e-4f);
        moved = moved || off.Length() > 1e-3f;
    }
    EXPECT_TRUE(moved);
    Step(2);
    EXPECT_EQ(go->transform().localPosition(), (Vec3{100, 50, 0}));
    EXPECT_EQ(tweens.Count(), 0u);

    // The same seed as before the tween, so that this path is drawn from the same random numbers.
    // Its segment times must add up to the whole duration, whatever their number.
    Random::Seed(7);
    auto path = Tweens::ShakePath::Make(c.duration, c.strength, c.vibrato, c.randomness, c.fadeOut);
    EXPECT_EQ(path.points.size(), c.segments);
    float total = 0;
    for (float d : path.durations)
        total += d;
    EXPECT_NEAR(total, c.duration, 1e-5);
}

// The shakes in use in the scenes, and a short one that falls back to two segments.
INSTANTIATE_TEST_SUITE_P(Shakes, ShakeTable,
                         ::testing::Values(ShakeCase{0.75f, 1, 10, 90, false, 7},
                                           ShakeCase{3, 1, 10, 90, false, 30},
                                           ShakeCase{1, 2, 50, 90, true, 50},
                                           ShakeCase{0.5f, 2, 50, 90, true, 25},
                                           ShakeCase{0.1f, 1, 10, 90, false, 2}));

TEST(ShakePath, SameSeedSamePathAndFadeOutShrinksAndLengthensTheSwings) {
    Random::Seed(42);
    auto a = Tweens::ShakePath::Make(1, 2, 10, 90, true);
    Random::Seed(42);
    auto b = Tweens::ShakePath::Make(1, 2, 10, 90, true);
    ASSERT_EQ(a.points.size(), 10u);
    for (size_t i = 0; i < a.points.size(); ++i)
        EXPECT_EQ(a.points[i], b.points[i]);
    // The last point is left out because it is the zero offset that ends the shake. The others
    // shrink by strength / count = 2 / 10 = 0.2 each, from 2 at index 0 to 0.4 at index 8.
    for (size_t i = 0; i + 1 < a.points.size(); ++i) {
        EXPECT_NEAR(a.points[i].Length(), 2 - (float)i * 0.2f, 1e-4);
        if (i > 0)
            EXPECT_GT(a.durations[i], a.durations[i - 1]);
    }
    EXPECT_EQ(a.points.back(), (Vec3{}));
}

TEST(ShakePath, WithoutRandomnessEachSwingGoesTheOppositeWay) {
    auto p = Tweens::ShakePath::Make(1, 1, 5, 0, false);
    ASSERT_EQ(p.points.size(), 5u);
    // Without randomness each swing turns exactly half round, so a point is the negative of the
    // one before. The last point is left out, and each of the five segments takes 1 / 5 = 0.2 s.
    for (size_t i = 1; i + 1 < p.points.size(); ++i) {
        EXPECT_NEAR(p.points[i].x, -p.points[i - 1].x, 1e-4);
        EXPECT_NEAR(p.points[i].y, -p.points[i - 1].y, 1e-4);
        EXPECT_NEAR(p.durations[i], 0.2f, 1e-6);
    }
    // Half-way through the first segment the offset is half the first point.
    EXPECT_NEAR(p.At(0.1f).x, p.points[0].x / 2, 1e-4);
}

TEST_F(TransformTweenTest, RelativeFloatEndsAtStartPlusOffset) {
    float v = 5;
    Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 3.f, 0.5f)->SetRelative();
    // One frame more than the 0.5 s need, so that rounding in the summed frame times cannot leave
    // the tween just short of 5 + 3 = 8.
    Step(31);
    EXPECT_FLOAT_EQ(v, 8);
}

TEST_F(TransformTweenTest, StepCompleteRunsOncePerLoopBeforeTheCompletion) {
    std::vector<std::string> log;
    Tweens::Value(0, 1, 0.1f, [](float) {})
        ->SetLoops(4)
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("done"); });
    // Six frames are 0.1 s, one loop. The 36 frames in all pass the 0.4 s of four loops, and the
    // completion must come after the fourth step.
    Step(6);
    EXPECT_EQ(log.size(), 1u);
    Step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "step", "step", "done"}));
}

} // namespace
