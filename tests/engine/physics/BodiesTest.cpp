/*
 * Runs rigidbodies and colliders through a PhysicsWorld in fixed steps of 0.02 s and checks where
 * they end up and which contacts they report. The tests build objects in the fixture's scene,
 * mostly through MakeHero, Make or MakeBox, then set a velocity or move a transform, step the
 * world and read the result back from the transform, the body or the Recorder. Fifty steps make
 * one second, so many expected distances equal the speed. The wall test runs once for each kind of
 * collider.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace qh::physics_testing {
namespace {

// The hero's body as the game makes it: dynamic, fixed rotation, density 1, friction 0.
GameObject* MakeHero(PhysicsFixture& f, Scene* scene, Vec2 at) {
    GameObject* hero = scene->CreateObject("Hero");
    // The depth of 5 is there so that a test can see whether stepping changes z.
    hero->transform().SetPosition({at.x, at.y, 5});
    hero->AddComponent<Rigidbody2D>();
    auto* box = hero->AddComponent<BoxCollider2D>();
    // Half of this, 6 units, is the distance at which the centre stops in front of a wall.
    box->size = {12, 12};
    hero->AddComponent<Recorder>();
    return hero;
}

// WallName uses these values as array indexes, so the order here and the order of its names must
// agree.
enum class WallKind { Box, Polygon, Edge };

void PrintTo(WallKind kind, std::ostream* os) {
    *os << (kind == WallKind::Box ? "Box" : kind == WallKind::Polygon ? "Polygon" : "Edge");
}

// Takes WithParamInterface instead of TestWithParam because PhysicsFixture already derives from
// ::testing::Test, and a second Test base would be ambiguous.
class HeroAtWall : public PhysicsFixture, public ::testing::WithParamInterface<WallKind> {};

TEST_P(HeroAtWall, StopsAtTheWallAndKeepsItsDepth) {
    // A wall whose left face is at x = 100, from y = -100 to 100.
    GameObject* wall = Make("Wall", {0, 0});
    switch (GetParam()) {
    case WallKind::Box: {
        // Centre 110 minus half the width of 20 puts the left face at 100.
        wall->transform().SetPosition({110, 0, 0});
        wall->AddComponent<BoxCollider2D>()->size = {20, 200};
        break;
    }
    case WallKind::Polygon: // concave: a C opening to the right
        // The wall object stays at the origin, so these points are world positions as well.
        wall->AddComponent<PolygonCollider2D>()->SetPoints(
            {{100, -100}, {160, -100}, {160, -80}, {120, -80}, {120, 80}, {160, 80}, {160, 100}, {100, 100}});
        break;
    case WallKind::Edge:
        wall->AddComponent<EdgeCollider2D>()->SetPoints({{100, -100}, {100, 100}});
        break;
    }
    GameObject* hero = MakeHero(*this, scene, {0, 0});
    auto* rb = hero->GetComponent<Rigidbody2D>();
    for (int i = 0; i < 100; ++i) {
        // At 300 units/s a free hero would cover 600 units in these 100 steps. It reaches the wall
        // after about 16 of them and presses against it for the rest.
        rb->SetVelocity({300, 0}); // keeps pushing, as the controller does
        world->Step(0.02f);
    }
    float x = hero->transform().position().x;
    // The centre should rest near 100 - 6 = 94. The window from 93 to 94.5 leaves room for a small
    // gap or overlap at the contact.
    EXPECT_LT(x, 100 - 6 + 0.5f);
    EXPECT_GT(x, 100 - 6 - 1.f);
    EXPECT_NEAR(hero->transform().position().y, 0, 0.01);
    EXPECT_FLOAT_EQ(hero->transform().position().z, 5);
    EXPECT_GT(rb->mass(), 0);
    // One entry for the whole push: contact that lasts is not reported again at each step.
    EXPECT_EQ(Rec(hero).Count("hit:Wall"), 1);
}

std::string WallName(const ::testing::TestParamInfo<WallKind>& info) {
    static const char* names[] = {"Box", "Polygon", "Edge"};
    return names[(int)info.param];
}

INSTANTIATE_TEST_SUITE_P(Walls, HeroAtWall,
                         ::testing::Values(WallKind::Box, WallKind::Polygon, WallKind::Edge), WallName);

TEST_F(PhysicsFixture, FrictionlessHeroSlidesAlongAWall) {
    GameObject* wall = Make("Wall", {110, 0});
    wall->AddComponent<BoxCollider2D>()->size = {20, 400};
    // The right side of the hero starts at 99, one unit from the wall, so it is pressed against it
    // for nearly the whole second.
    GameObject* hero = MakeHero(*this, scene, {93, 0});
    auto* rb = hero->GetComponent<Rigidbody2D>();
    for (int i = 0; i < 50; ++i) {
        rb->SetVelocity({50, 50});
        world->Step(0.02f);
    }
    // 1 s at 50 units/s upwards, hardly slowed by the wall it presses against.
    EXPECT_GT(hero->transform().position().y, 45);
    EXPECT_LT(hero->transform().position().x, 94.5f);
}

TEST_F(PhysicsFixture, FastBodiesAreNotClampedBelowThousandsOfUnitsPerSecond) {
    GameObject* hero = MakeHero(*this, scene, {0, 0});
    // That is 20 units in each step, and 1000 after 50 steps if nothing limits the speed.
    hero->GetComponent<Rigidbody2D>()->SetVelocity({1000, 0});
    Steps(50);
    EXPECT_NEAR(hero->transform().position().x, 1000, 1);
    EXPECT_NEAR(hero->GetComponent<Rigidbody2D>()->velocity().x, 1000, 0.01);
}

TEST_F(PhysicsFixture, SleepZeroesTheVelocityUntilWokenOrPushed) {
    GameObject* hero = MakeHero(*this, scene, {0, 0});
    auto* rb = hero->GetComponent<Rigidbody2D>();
    rb->SetVelocity({40, 0});
    Steps(5);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
    float x = hero->transform().position().x;
    Steps(10);
    EXPECT_FLOAT_EQ(hero->transform().position().x, x);
    // The world never puts bodies to sleep by itself, and a zero velocity does not wake one.
    rb->SetVelocity({0, 0});
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    rb->SetVelocity({40, 0});
    Steps(10);
    // Ten steps at 40 units/s make 8 units; 7 leaves some slack.
    EXPECT_GT(hero->transform().position().x, x + 7);
    EXPECT_TRUE(rb->IsAwake());
}

TEST_F(PhysicsFixture, ABodyCanStartAsleep) {
    GameObject* hero = MakeHero(*this, scene, {0, 0});
    auto* rb = hero->GetComponent<Rigidbody2D>();
    // Called before the world has stepped even once; the first step must not undo it.
    rb->Sleep();
    Steps(1);
    EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(PhysicsFixture, MovingTheTransformTeleportsADynamicBody) {
    GameObject* hero = MakeHero(*this, scene, {0, 0});
    // Lets the world step with the hero at its old place first, so the next line is a move and not
    // just a starting position.
    Steps(1);
    hero->transform().SetPosition({305, -166, 0});
    Steps(1);
    // Compared exactly: the body takes over the position as given, and without velocity nothing is
    // added to it.
    EXPECT_EQ(hero->GetComponent<Rigidbody2D>()->position(), (Vec2{305, -166}));
    EXPECT_EQ(hero->transform().position().xy(), (Vec2{305, -166}));
}

TEST_F(PhysicsFixture, ABodyUnderAParentWritesItsWorldPositionBack) {
    GameObject* characters = Make("Characters", {100, 50});
    GameObject* hero = scene->CreateObject("Hero", characters);
    hero->AddComponent<Rigidbody2D>()->SetVelocity({50, 0});
    hero->AddComponent<CircleCollider2D>()->radius = 4;
    Steps(50);
    // The parent at x = 100 plus one second at 50 units/s gives 150 in the world, which must be
    // written back as 50 relative to the parent.
    EXPECT_NEAR(hero->transform().position().x, 150, 0.5);
    EXPECT_NEAR(hero->transform().localPosition().x, 50, 0.5);
    EXPECT_NEAR(hero->transform().position().y, 50, 0.01);
}

TEST_F(PhysicsFixture, KinematicBodyMovesByVelocityAndIgnoresWalls) {
    GameObject* wall = Make("Wall", {50, 0});
    wall->AddComponent<BoxCollider2D>()->size = {10, 100};
    GameObject* npc = Make("Npc", {0, 0});
    auto* rb = npc->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    npc->AddComponent<BoxCollider2D>()->size = {8, 8};
    rb->SetVelocity({100, 0});
    Steps(50);
    // The wall covers x = 45 to 55, so reaching 100 means the body went straight through it.
    EXPECT_NEAR(npc->transform().position().x, 100, 0.5);
}

TEST_F(PhysicsFixture, ADynamicBodyPushesAnotherOutOfTheWay) {
    GameObject* hero = MakeHero(*this, scene, {0, 0});
    GameObject* crate = MakeHero(*this, scene, {20, 0});
    // MakeHero names both objects "Hero". The recorder notes the name at the moment of contact, so
    // the crate is renamed before the first step.
    crate->SetName("Crate");
    for (int i = 0; i < 50; ++i) {
        hero->GetComponent<Rigidbody2D>()->SetVelocity({60, 0});
        world->Step(0.02f);
    }
    // The crate starts at 20 with 8 units of free space between the two boxes, and has to be
    // carried at least 15 units.
    EXPECT_GT(crate->transform().position().x, 35);
    EXPECT_EQ(Rec(hero).Count("hit:Crate"), 1);
}

TEST_F(PhysicsFixture, BoundsFollowTheObjectAndTheOffset) {
    GameObject* go = Make("Thing", {10, 20});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {8, 4};
    box->offset = {1, -1};
    // Read without a step in between, so the bounds must come from the current transform and
    // collider settings.
    Bounds2D b = box->bounds();
    EXPECT_EQ(b.center(), (Vec2{11, 19}));
    EXPECT_EQ(b.size(), (Vec2{8, 4}));
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->radius = 3;
    // The offset set on the box does not carry over to the circle: 10 - 3 = 7 and 20 - 3 = 17.
    EXPECT_EQ(circle->bounds().min, (Vec2{7, 17}));
}

TEST_F(PhysicsFixture, OverlapPointFindsTheShapesUnderIt) {
    GameObject* go = Make("Zone", {0, 0});
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->isTrigger = true;
    poly->SetPoints({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}});
    Steps(1);
    // The upright arm of the L here, the lying one next. The shape is concave, yet a point inside
    // gives exactly one result.
    EXPECT_EQ(world->OverlapPoint({5, 30}).size(), 1u);
    EXPECT_EQ(world->OverlapPoint({30, 5}).size(), 1u);
    EXPECT_TRUE(world->OverlapPoint({30, 30}).empty()); // the notch of the L
}

TEST_F(PhysicsFixture, BrokenShapesAreLeftOutWithAWarningInsteadOfAborting) {
    GameObject* go = Make("Flat", {0, 0});
    go->AddComponent<BoxCollider2D>()->size = {0, 10};
    GameObject* bow = Make("Bow", {0, 0});
    // The sides from (0, 0) to (10, 10) and from (10, 0) to (0, 10) meet at (5, 5).
    bow->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {10, 10}, {10, 0}, {0, 10}}); // crosses itself
    EXPECT_FALSE(bow->GetComponent<PolygonCollider2D>()->IsValid());
    // Placed right on top of both shapes, so either would show up in its log if it had made it
    // into the world.
    MakeHero(*this, scene, {0, 0});
    Steps(2);
    EXPECT_TRUE(Rec(scene->Find("Hero")).log.empty());
}

TEST_F(PhysicsFixture, AColliderJoinsARigidbodyAddedAfterIt) {
    GameObject* hero = Make("Hero", {0, 0});
    // The null type means no body of its own; the box is a child of the hero and lies inside the
    // zone.
    GameObject* hit = MakeBox("Hit", {0, 10}, {4, 4}, nullptr, true, hero);
    GameObject* zone = MakeBox("Zone", {0, 10}, {8, 8}, nullptr, true);
    Steps(1);
    EXPECT_TRUE(Rec(zone).log.empty()); // both static so far
    hero->AddComponent<Rigidbody2D>()->SetVelocity({0, 0});
    Steps(2);
    // The entry names the object that carries the collider, not the parent that carries the body.
    EXPECT_EQ(Rec(zone).Count("enter:Hit"), 1);
    EXPECT_EQ(hit->GetComponent<Collider>()->attachedRigidbody(), hero->GetComponent<Rigidbody2D>());
}

} // namespace
} // namespace qh::physics_testing
