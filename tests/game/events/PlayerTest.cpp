/*
 * Checks which way the hero faces, how fast he moves, which hit zone is on and which animation
 * plays. The PlayerFacing tests query the lookup functions directly; the PlayerControl tests use
 * PlayFixture, where a frame of 0.02 s runs one physics step. A stick position holds until it is
 * changed, so later steps in a test go on using it. MakeHero has to come before anything that
 * reads the hero, which is null until then.
 */
#include "PlayFixture.h"

#include "engine/core/Trace.h"
#include "engine/render/Animator.h"
#include "game/actors/RoopEmotions.h"
#include "game/events/SearchEvent.h"

namespace qh::play_testing {
namespace {

constexpr float kPi = 3.14159265358979f;

using Dir = CharacterDirection;

struct AngleCase {
    float degrees;
    Dir facing;
};

// Each quarter owns its lower bound: 45 up to 135 is UP, up to 225 LEFT, up to 315 DOWN, and the
// rest RIGHT. Negative angles wrap round, so -90 counts as 270 and gives DOWN, and -179 counts as
// 181 and gives LEFT.
TEST(PlayerFacing, AngleTableWithWholeDegreesRoundedDown) {
    const AngleCase cases[] = {
        {0, Dir::RIGHT},      {44.9f, Dir::RIGHT}, {45, Dir::UP},       {90, Dir::UP},
        {134.9f, Dir::UP},    {135, Dir::LEFT},    {180, Dir::LEFT},    {224.9f, Dir::LEFT},
        {225, Dir::DOWN},     {270, Dir::DOWN},    {314.9f, Dir::DOWN}, {315, Dir::RIGHT},
        {359.9f, Dir::RIGHT}, {-0.5f, Dir::RIGHT}, {-45, Dir::RIGHT},   {-90, Dir::DOWN},
        {-179, Dir::LEFT},
    };
    // DirectionForAngle takes radians, while the table is kept in degrees to stay readable.
    for (const auto& c : cases)
        EXPECT_EQ(Player::DirectionForAngle(c.degrees * kPi / 180.f), c.facing) << c.degrees << " degrees";
}

TEST(PlayerFacing, AnimationNamesAndRatesFromTheTables) {
    EXPECT_EQ(Player::GetAnimationName(Dir::UP), "IdleUp");
    EXPECT_EQ(Player::GetAnimationName(Dir::RIGHT), "IdleRight");
    EXPECT_EQ(Player::GetAnimationName(Dir::LEFT), "IdleLeft");
    EXPECT_EQ(Player::GetAnimationName(Dir::DOWN), "IdleDown");
    // A value outside the four directions falls back to the downward animation.
    EXPECT_EQ(Player::GetAnimationName(static_cast<Dir>(7)), "IdleDown");
    Player p;
    EXPECT_FLOAT_EQ(p.DecideAnimationSpeed(Character::Speed::SLOW), 0.25f);
    EXPECT_FLOAT_EQ(p.DecideAnimationSpeed(Character::Speed::NORMAL), 0.75f);
    EXPECT_FLOAT_EQ(p.DecideAnimationSpeed(Character::Speed::FAST), 1.25f);
    // RELAXED and VERY_FAST share the rate of NORMAL, so the rate does not simply grow with the
    // speed: VERY_FAST animates more slowly than FAST.
    EXPECT_FLOAT_EQ(p.DecideAnimationSpeed(Character::Speed::RELAXED), 0.75f);
    EXPECT_FLOAT_EQ(p.DecideAnimationSpeed(Character::Speed::VERY_FAST), 0.75f);
}

using PlayerControl = PlayFixture;

TEST_F(PlayerControl, FullSpeedHoweverFarTheStickIsPushed) {
    MakeHero({0, 0, 0});
    // Only the direction of the stick counts, so a push of 0.2 must give the same 175 as a full
    // one. The hero is put back at the origin each round to make the distances comparable.
    for (float push : {1.f, 0.2f}) {
        hero->ChangePosition({0, 0, 0});
        Stick(push, 0);
        Steps(1);
        EXPECT_NEAR(Velocity().x, 175.f, 1e-3) << "push " << push;
        EXPECT_NEAR(Velocity().y, 0.f, 1e-3);
        Steps(10);
        // One step and then ten make 11 steps of 0.02 s, so at 175 a second the hero should be at
        // x = 38.5.
        EXPECT_NEAR(hero->Position().x, 175.f * 0.02f * 11, 0.5f) << "push " << push;
    }
    // The stick is still held from the loop, so the new speed shows after a single step.
    hero->ChangeMoveSpeed(100);
    Steps(1);
    EXPECT_NEAR(Velocity().x, 100.f, 1e-3);
}

TEST_F(PlayerControl, DiagonalsFaceByTheTableAndMoveExactlyDiagonally) {
    MakeHero({0, 0, 0});
    const struct {
        float x, y;
        Dir facing;
    } cases[] = {{0.5f, 0.5f, Dir::UP},
                 {-0.5f, 0.5f, Dir::LEFT},
                 {-0.5f, -0.5f, Dir::DOWN},
                 {0.5f, -0.5f, Dir::RIGHT}};
    // Exact diagonals sit on the bounds of the facing table, at 45, 135, 225 and 315 degrees, and
    // each belongs to the quarter that begins there.
    for (const auto& c : cases) {
        Stick(c.x, c.y);
        Steps(1);
        EXPECT_EQ(hero->Direction(), c.facing) << c.x << "," << c.y;
        Vec2 v = Velocity();
        // The speed is shared between the axes, about 123.7 on each for a total of 175, instead of
        // 175 on both. The products below are positive only if each axis moves the way the stick
        // points.
        EXPECT_NEAR(std::fabs(v.x), std::fabs(v.y), 1e-3);
        EXPECT_NEAR(v.Length(), 175.f, 1e-2);
        EXPECT_GT(v.x * c.x, 0);
        EXPECT_GT(v.y * c.y, 0);
    }
}

TEST_F(PlayerControl, JustBelowFortyFiveDegreesFacesRightAtFortyFiveUp) {
    MakeHero({0, 0, 0});
    StickAt(44.9f);
    Steps(1);
    EXPECT_EQ(hero->Direction(), Dir::RIGHT);
    // Equal components avoid the rounding of cos and sin, which could land a hair under 45 and be
    // cut down to 44, giving RIGHT.
    Stick(0.5f, 0.5f); // exactly 45 degrees
    Steps(1);
    EXPECT_EQ(hero->Direction(), Dir::UP);
    EXPECT_TRUE(hero->SimpleAnimation()->IsPlaying("WalkUp"));
}

TEST_F(PlayerControl, OnlyTheFacingHitZoneIsOnAndATurnSwapsThemInOneStep) {
    MakeHero({0, 0, 0});
    Stick(0, 1);
    Steps(1);
    auto enabled = [this](Dir d) { return hero->HitCollision(d)->enabled(); };
    EXPECT_TRUE(enabled(Dir::UP));
    EXPECT_FALSE(enabled(Dir::DOWN) || enabled(Dir::LEFT) || enabled(Dir::RIGHT));
    Stick(-1, 0);
    Steps(1);
    EXPECT_TRUE(enabled(Dir::LEFT));
    EXPECT_FALSE(enabled(Dir::UP));
    // A scripted turn leaves the old zone on beside nothing new until the control step turns.
    hero->ChangeDirection(Dir::DOWN);
    // No step may run before these checks: the stick is still held left, and a control step would
    // turn the hero back.
    EXPECT_TRUE(enabled(Dir::LEFT));
    EXPECT_FALSE(enabled(Dir::DOWN));
}

TEST_F(PlayerControl, InactiveStopsTheHeroAtOnceAndIgnoresTheStick) {
    MakeHero({0, 0, 0});
    Stick(1, 0);
    Steps(5);
    // Without real movement first, the zero velocity below would prove nothing.
    ASSERT_GT(Velocity().x, 100.f);
    hero->Inactive();
    // Read before another step runs, so Inactive itself must clear the velocity. The stick stays
    // pushed through the steps that follow, which shows that it is ignored.
    EXPECT_EQ(Velocity().x, 0.f);
    EXPECT_EQ(hero->GetStatus(), Character::Status::IDLE);
    EXPECT_TRUE(hero->SimpleAnimation()->IsPlaying("IdleRight"));
    float x = hero->Position().x;
    Steps(5);
    EXPECT_FLOAT_EQ(hero->Position().x, x);
    EXPECT_FALSE(hero->IsBehavior());
}

TEST_F(PlayerControl, ActiveAndInactiveAreTracedAndShowTheController) {
    int id = 0;
    std::vector<std::string> events;
    // The listener goes in before MakeHero, because MakeHero already calls Active. It writes to a
    // local vector, so it has to be removed before the test returns.
    id = Trace::AddListener([&events](const Trace::Fields& f) { events.push_back(f["event"]); });
    MakeHero({0, 0, 0});
    EXPECT_TRUE(ControllerManager::Instance()->IsShown());
    hero->Inactive();
    EXPECT_FALSE(ControllerManager::Instance()->IsShown());
    Trace::RemoveListener(id);
    EXPECT_NE(std::find(events.begin(), events.end(), "player_active"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "player_inactive"), events.end());
}

TEST_F(PlayerControl, TurningToTheEventNeedsANearbyEvent) {
    MakeHero({0, 0, 0}, Dir::DOWN, false);
    hero->ChangeDirectionToEvent();
    EXPECT_EQ(hero->Direction(), Dir::DOWN);

    // The hero stands at the origin and the sign lies 30 to the left and 2 up, roughly 176
    // degrees, hence LEFT. The event and its position are handed to EventManager directly instead
    // of by walking the hero into the zone.
    GameObject* zone = MakeZone("Sign", {-30, 2}, {10, 10});
    auto* search = zone->AddComponent<SearchEvent>();
    Steps(1);
    EventManager::Instance()->SetSearchEvent(search);
    EventManager::Instance()->SetNearEventPosition(zone);
    hero->ChangeDirectionToEvent();
    EXPECT_EQ(hero->Direction(), Dir::LEFT);
    EXPECT_TRUE(hero->SimpleAnimation()->IsPlaying("IdleLeft"));
}

TEST_F(PlayerControl, ScriptedWalkOfTheInactiveHeroUsesItsOwnRates) {
    MakeHero({0, 0, 0}, Dir::DOWN, false);
    hero->SleepCollision();
    // The hero starts at y = 0, so he should finish at 40. The 31 frames run below last 0.62 s, so
    // the walk must cover at least about 65 units a second to be done in time.
    RoutineHandle walk = hero->StartCoroutine(hero->MoveY(40, Character::Speed::VERY_FAST));
    Frames(1);
    EXPECT_TRUE(hero->SimpleAnimation()->IsPlaying("WalkUp"));
    EXPECT_FLOAT_EQ(hero->SimpleAnimation()->GetSpeed("WalkUp"), 0.75f);
    Frames(30);
    EXPECT_TRUE(walk.IsDone());
    EXPECT_NEAR(hero->Position().y, 40.f, 0.01f);
}

} // namespace
} // namespace qh::play_testing
