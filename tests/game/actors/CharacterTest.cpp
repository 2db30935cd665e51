/*
 * Drives a single Npc through walks, jumps, blinks, fades and shakes, and checks what each leaves
 * behind. A test starts a routine or an effect, lets time pass with Frames, Seconds or RunToEnd,
 * and then reads back the root position, the body's offset, the sprite alpha or the animator
 * state. Walks and jumps are table-driven: each row of a case struct runs through one
 * parameterised test body. Changes land on whole frames of 1/60 s, which is why most timing checks
 * allow about a frame of slack.
 */
#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Blinker.h"
#include "game/actors/CharacterAnimation.h"
#include "game/actors/Hero.h"
#include "game/actors/Npc.h"
#include "game/actors/OnceEmotions.h"
#include "tests/game/actors/ActorTestSupport.h"

using namespace qh;
using Speed = Character::Speed;

namespace {

// Gives each test a fresh Npc in npc. The sprite helpers look the renderer up again on each call
// and dereference Body and Shadow unchecked, so they need a living character with both parts.
class CharacterTest : public test::ActorTest {
protected:
    Npc* npc = nullptr;
    void SetUp() override { npc = Make<Npc>("Chief"); }
    SpriteRenderer* BodySprite() { return npc->Body()->gameObject()->GetComponent<SpriteRenderer>(); }
    SpriteRenderer* ShadowSprite() { return npc->Shadow()->gameObject()->GetComponent<SpriteRenderer>(); }
};

TEST_F(CharacterTest, FindsItsPartsAtCreation) {
    // ASSERT and not EXPECT: the checks below dereference these pointers, so a missing part has to
    // end the test here.
    ASSERT_NE(npc->Body(), nullptr);
    ASSERT_NE(npc->Shadow(), nullptr);
    ASSERT_NE(npc->SimpleAnimation(), nullptr);
    ASSERT_NE(npc->OnceEmotions(), nullptr);
    EXPECT_EQ(npc->OnceEmotions()->Count(), 12u);
    for (const char* s :
         {CharacterAnimation::WALK_UP, CharacterAnimation::WALK_RIGHT, CharacterAnimation::WALK_DOWN,
          CharacterAnimation::WALK_LEFT, CharacterAnimation::IDLE_UP, CharacterAnimation::IDLE_RIGHT,
          CharacterAnimation::IDLE_DOWN, CharacterAnimation::IDLE_LEFT, CharacterAnimation::DEFAULT})
        EXPECT_TRUE(npc->SimpleAnimation()->HasState(s)) << s;
}

// One walk along one axis. The expected seconds are distance over speed: 150 units in 6 s at SLOW,
// which is 25 units per second. The rate is the animator speed expected while walking, not
// afterwards.
struct WalkCase {
    const char* what;
    bool alongX;
    float from, to;
    Speed speed;
    const char* fixedState; // null: chosen from the direction
    double seconds;
    const char* state;
    float rate;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's label instead
// of its raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.what;
}

class WalkTable : public CharacterTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTable, LastsDistanceOverSpeedAndPlaysTheWalkAtTheSpeedsRate) {
    const WalkCase& c = GetParam();
    // The axis that is not walked is parked at 40 or 30, so the check after the walk can prove
    // that it was left alone.
    npc->ChangePosition(c.alongX ? Vec3{c.from, 40, 0} : Vec3{30, c.from, 0});
    Frames(1);
    Routine walk = c.fixedState ? (c.alongX ? npc->FixedDirectionMoveX(c.to, c.fixedState, c.speed)
                                            : npc->FixedDirectionMoveY(c.to, c.fixedState, c.speed))
                                : (c.alongX ? npc->MoveX(c.to, c.speed) : npc->MoveY(c.to, c.speed));
    // The state and rate are checked before any frame passes: a walk has to set both as soon as it
    // is started.
    RoutineHandle h = script->StartCoroutine(std::move(walk));
    Animator* anim = npc->SimpleAnimation();
    EXPECT_EQ(anim->CurrentState(), c.state);
    EXPECT_FLOAT_EQ(anim->GetSpeed(c.state), c.rate);
    // A walk of no length is expected to take one frame instead of 0 s; with the tolerance,
    // anything from 0 to 2/60 s passes for it.
    double took = RunToEnd(h);
    // Waits end on the first frame at or past their time.
    EXPECT_NEAR(took, std::max(c.seconds, 1 / 60.0), 1 / 60.0 + 1e-6) << c.what;
    Vec3 p = npc->Position();
    EXPECT_NEAR(c.alongX ? p.x : p.y, c.to, 1e-3) << c.what;
    EXPECT_FLOAT_EQ(c.alongX ? p.y : p.x, c.alongX ? 40 : 30) << c.what;
    EXPECT_EQ(anim->CurrentState(), c.state) << "the walk keeps playing";
    // Arriving puts the rate back to 1 but does not stop the state or switch it to an idle one.
    EXPECT_FLOAT_EQ(anim->GetSpeed(c.state), 1.f);
}

// The two "nowhere" rows pin down the tie: a distance of 0 picks WalkLeft on x and WalkDown on y.
// The last two rows force a state, so "backwards" moves right while playing WalkLeft, and an idle
// state gets the speed's rate too.
INSTANTIATE_TEST_SUITE_P(
    Walks, WalkTable,
    ::testing::Values(
        WalkCase{"up at slow", false, 0, 150, Speed::SLOW, nullptr, 6, "WalkUp", 1.0f},
        WalkCase{"left at normal", true, 100, 25, Speed::NORMAL, nullptr, 1, "WalkLeft", 2.0f},
        WalkCase{"right very fast", true, 0, 175, Speed::VERY_FAST, nullptr, 1, "WalkRight", 4.0f},
        WalkCase{"down relaxed", false, 50, 0, Speed::RELAXED, nullptr, 1, "WalkDown", 1.5f},
        WalkCase{"nowhere on x", true, 10, 10, Speed::FAST, nullptr, 0, "WalkLeft", 3.0f},
        WalkCase{"nowhere on y", false, 10, 10, Speed::FAST, nullptr, 0, "WalkDown", 3.0f},
        WalkCase{"backwards", true, 0, 125, Speed::FAST, "WalkLeft", 1, "WalkLeft", 3.0f},
        WalkCase{"facing up along y", false, 20, 0, Speed::NORMAL, "IdleUp", 20 / 75.0, "IdleUp", 2.0f}),
    [](const auto& info) {
        // Spaces are not valid in a GoogleTest parameter name, so "up at slow" becomes
        // "up_at_slow". Labels must stay unique after this replacement. The cast is needed because
        // isalnum is undefined for negative char values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum((unsigned char)ch))
                ch = '_';
        return n;
    });

TEST_F(CharacterTest, WalkIsAStraightLinearMove) {
    npc->ChangePosition({0, 0, 0});
    script->StartCoroutine(npc->MoveX(75, Speed::NORMAL));
    // Half of a 1 s walk over 75 units is 37.5. The tolerance of 1.5 is just above one frame's
    // travel, 75 / 60 = 1.25.
    Seconds(0.5);
    EXPECT_NEAR(npc->Position().x, 37.5f, 1.5f);
}

TEST_F(CharacterTest, TwoCharactersWalkSideBySideAndTheScriptWaitsForTheLast) {
    Npc* other = Make<Npc>("Priest", {0, 0, 0});
    npc->ChangePosition({0, 0, 0});
    double took = -1;
    // The coroutine keeps using the lambda's captures after it suspends, so the lambda and took
    // must outlive it; RunToEnd finishes before either leaves scope.
    auto scene = [&]() -> Routine {
        double start = Time::time();
        // Both walks overlap, so the total is 2 s and not 3 s. The script waits for the last one
        // only because the longer walk is the one awaited.
        script->StartCoroutine(npc->MoveX(50, Speed::RELAXED)); // 1 s, not awaited
        co_await other->MoveY(-50, Speed::SLOW);                // 2 s
        took = Time::time() - start;
    };
    RunToEnd(script->StartCoroutine(scene()));
    EXPECT_NEAR(took, 2.0, 1 / 60.0 + 1e-6);
    EXPECT_NEAR(npc->Position().x, 50, 1e-3);
    EXPECT_NEAR(other->Position().y, -50, 1e-3);
}

TEST_F(CharacterTest, AWalkOfACharacterDestroyedMeanwhileEndsQuietly) {
    // The walk is started on script and not on the Npc, so it is still running when the Npc goes
    // and has to cope with a missing character.
    RoutineHandle h = script->StartCoroutine(npc->MoveX(100, Speed::NORMAL));
    Frames(10);
    Destroy(npc->gameObject());
    RunToEnd(h);
    EXPECT_TRUE(h.IsDone());
}

TEST_F(CharacterTest, AWalkAtNoSpeedArrivesAtOnceInsteadOfNever) {
    // Distance over a speed of 0 has no finite result; the walk must still put the character on
    // its target within two frames.
    RoutineHandle h = script->StartCoroutine(npc->MoveX(40, (Speed)0));
    double took = RunToEnd(h, 10);
    EXPECT_TRUE(h.IsDone());
    EXPECT_LE(took, 2 / 60.0);
    EXPECT_NEAR(npc->Position().x, 40, 1e-3);
}

// Only a difference above 0 means right or up; 0 falls to left or down, as in the "nowhere" walks.
// Durations ignore the sign: -150 at 25 gives 6 s.
TEST(CharacterRules, DirectionsAndDurations) {
    EXPECT_EQ(Character::DecideDirectionX(0.1f), "WalkRight");
    EXPECT_EQ(Character::DecideDirectionX(0), "WalkLeft");
    EXPECT_EQ(Character::DecideDirectionX(-3), "WalkLeft");
    EXPECT_EQ(Character::DecideDirectionY(2), "WalkUp");
    EXPECT_EQ(Character::DecideDirectionY(0), "WalkDown");
    EXPECT_FLOAT_EQ(Character::DecideMoveDuration(-150, 25), 6);
    EXPECT_FLOAT_EQ(Character::DecideMoveDuration(0, 75), 0);
}

TEST_F(CharacterTest, AnimationRateTable) {
    struct {
        // The first five rows fit 0.5 + speed / 50, but the last two do not: 100 gives 2.0 instead
        // of 2.5, and 0 gives 2.0 instead of 0.5. Replacing the lookup with that formula would
        // fail here.
        int speed;
        float rate;
    } cases[] = {{25, 1.0f}, {50, 1.5f}, {75, 2.0f}, {125, 3.0f}, {175, 4.0f}, {100, 2.0f}, {0, 2.0f}};
    Hero* hero = Make<Hero>("Hero");
    for (auto c : cases) {
        EXPECT_FLOAT_EQ(npc->DecideAnimationSpeed((Speed)c.speed), c.rate) << c.speed;
        EXPECT_FLOAT_EQ(hero->DecideAnimationSpeed((Speed)c.speed), c.rate) << c.speed;
    }
}

TEST_F(CharacterTest, ChangeAnimationSpeedSetsTheNamedStatesRate) {
    npc->ChangeAnimationSpeed(Speed::FAST, "WalkDown");
    EXPECT_FLOAT_EQ(npc->SimpleAnimation()->GetSpeed("WalkDown"), 3.f);
    // Rates are kept per state, so changing WalkDown leaves WalkUp at 1.
    EXPECT_FLOAT_EQ(npc->SimpleAnimation()->GetSpeed("WalkUp"), 1.f);
}

// Hops asked for and hops expected: requests below 1 still give one hop.
struct JumpCase {
    int times;
    int jumps;
};

void PrintTo(const JumpCase& c, std::ostream* os) {
    *os << c.times << " times";
}

class JumpTable : public CharacterTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTable, HopsTheBodyOnlyAtLeastOnce) {
    const JumpCase& c = GetParam();
    npc->ChangePosition({200, 100, 0});
    Frames(1);
    npc->Jump(c.times, Character::JUMP_DURATION);
    float highest = 0;
    // Runs for the whole expected time plus 30 frames, so the last hop has landed and an extra one
    // would show in JumpCount.
    int frames = (int)std::lround(c.jumps * Character::JUMP_DURATION * 60) + 30;
    for (int i = 0; i < frames; ++i) {
        Frames(1);
        // The height is sampled once per frame and can miss the exact peak, hence the tolerance of
        // 0.2 below.
        highest = std::max(highest, npc->Body()->localPosition().y);
        EXPECT_EQ(npc->Shadow()->localPosition(), (Vec3{}));
        EXPECT_EQ(npc->Position(), (Vec3{200, 100, 0}));
    }
    EXPECT_EQ(npc->JumpCount(), c.jumps);
    EXPECT_NEAR(highest, Character::JUMP_HEIGHT, 0.2f);
    EXPECT_EQ(npc->Body()->localPosition(), (Vec3{}));
}

INSTANTIATE_TEST_SUITE_P(Jumps, JumpTable,
                         ::testing::Values(JumpCase{-1, 1}, JumpCase{0, 1}, JumpCase{1, 1}, JumpCase{2, 2},
                                           JumpCase{3, 3}));

TEST_F(CharacterTest, TwoJumpsTakeTwiceTheDurationAndHidingStopsTheRest) {
    npc->Jump(2, 0.3f);
    Seconds(0.35);
    // The count rises when a hop starts: at 0.35 s the second hop, begun at 0.3 s, is still in the
    // air.
    EXPECT_EQ(npc->JumpCount(), 2);
    Make<Npc>("Priest")->Jump(5, 0.3f);
    Npc* third = Make<Npc>("Sister");
    third->Jump(5, 0.3f);
    Seconds(0.1);
    // Hidden 0.1 s into the first hop. Five hops need 1.5 s and would fit into the 2 s that
    // follow, so a count of 1 shows that reactivating does not resume them.
    third->SetActive(false);
    Seconds(1);
    third->SetActive(true);
    Seconds(1);
    EXPECT_EQ(third->JumpCount(), 1);
}

struct BlinkSample {
    double at;
    bool visible;
};

TEST_F(CharacterTest, BlinkHidesTheBodyCountTimesThenShowsItForGood) {
    // (0.1, 2): hidden during 0.1-0.2 and 0.3-0.4, visible from 0.4 on.
    const BlinkSample samples[] = {{0.05, true},  {0.15, false}, {0.25, true},
                                   {0.35, false}, {0.45, true},  {0.7, true}};
    // A tint other than white shows whether the blink touches only the alpha.
    BodySprite()->color = {0.5f, 0.25f, 1, 1};
    npc->Blink(0.1f, 2);
    double start = Time::time();
    for (auto s : samples) {
        // The small margin keeps rounding in the summed time from costing an extra frame. Samples
        // must be in ascending order, as time only moves forward.
        while (Time::time() - start + 1e-9 < s.at)
            Frames(1);
        EXPECT_EQ(BodySprite()->alpha() > 0.5f, s.visible) << "at " << s.at;
    }
    EXPECT_EQ(BodySprite()->color, (Color{0.5f, 0.25f, 1, 1})) << "the tint stays";
}

TEST_F(CharacterTest, ASecondBlinkRestartsFromVisibleAndABlinkUndoesAFade) {
    npc->Blink(0.1f, 3);
    Seconds(0.15);
    EXPECT_EQ(BodySprite()->alpha(), 0.f);
    // Called while the body is hidden: the new blink shows it at once and counts its own 0.1 s
    // before hiding it again.
    npc->Blink(0.1f, 2);
    EXPECT_EQ(BodySprite()->alpha(), 1.f);
    Seconds(0.05);
    EXPECT_EQ(BodySprite()->alpha(), 1.f);
    Seconds(0.1);
    EXPECT_EQ(BodySprite()->alpha(), 0.f);

    npc->Fade(0, 0);
    Seconds(0.5);
    // This blink is over after 0.2 s and must leave the alpha at 1, not at the 0 asked for by the
    // fade.
    npc->Blink(0.1f, 1);
    Seconds(0.3);
    EXPECT_EQ(BodySprite()->alpha(), 1.f);
}

TEST_F(CharacterTest, ADestroyedBlinkerTakesItsTweenWithIt) {
    npc->Blink(0.1f, 10);
    Frames(2);
    // Ten blinks of 0.1 s take 2 s, so a lower count a few frames later comes from the destruction
    // and not from the tween's natural end.
    size_t before = tweens.Count();
    Destroy(npc->gameObject());
    Frames(2);
    EXPECT_LT(tweens.Count(), before);
}

TEST_F(CharacterTest, FadeTweensBodyAndShadowTogetherLinearly) {
    npc->Fade(0, 1);
    Seconds(0.5);
    EXPECT_NEAR(BodySprite()->alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(ShadowSprite()->alpha(), 0.5f, 0.02f);
    Seconds(0.55);
    EXPECT_EQ(BodySprite()->alpha(), 0.f);
    EXPECT_EQ(ShadowSprite()->alpha(), 0.f);
    npc->Fade(1, 0);
    Frames(1);
    EXPECT_EQ(BodySprite()->alpha(), 1.f);
}

TEST_F(CharacterTest, ShakeMovesTheRootAndEndsWhereItStarted) {
    // A fixed seed makes the shake repeatable, so the check for a displaced root part way through
    // cannot fail by chance.
    Random::Seed(3);
    npc->ChangePosition({300, 200, 0});
    npc->Shake(0.5f, 2, 50, 90, false, true);
    Seconds(0.25);
    EXPECT_NE(npc->Position(), (Vec3{300, 200, 0}));
    Seconds(0.3);
    // Exact equality: the shake must restore the starting position, without leftover rounding from
    // its offsets.
    EXPECT_EQ(npc->Position(), (Vec3{300, 200, 0}));
}

TEST_F(CharacterTest, SetActiveHidesTheWholeCharacter) {
    npc->SetActive(false);
    // The body is checked through activeInHierarchy because that flag follows its parents, while
    // SetActive is called on the character.
    EXPECT_FALSE(npc->Body()->gameObject()->activeInHierarchy());
    npc->SetActive(true);
    EXPECT_TRUE(npc->Body()->gameObject()->activeInHierarchy());
}

} // namespace
