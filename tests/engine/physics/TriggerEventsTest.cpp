/*
 * Steps a physics world and compares the messages that colliders receive with the expected ones. A
 * test builds boxes at overlapping or separate places, steps the world and reads the Recorder
 * logs, where an entry is the kind of message, a colon and the other object's name. Changes made
 * between steps or inside an onEnter callback then have to show up as the right enter, stay and
 * exit entries. Several tests also check that pairCount falls to zero, so that no pair outlives
 * its contact.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/PolygonCollider2D.h"

namespace qh::physics_testing {
namespace {

// MakeBox takes the body type by pointer, with null for no body, so the types need named constants
// whose address can be taken.
constexpr RigidbodyType2D kDynamic = RigidbodyType2D::Dynamic;
constexpr RigidbodyType2D kKinematic = RigidbodyType2D::Kinematic;
constexpr RigidbodyType2D kStatic = RigidbodyType2D::Static;

// Which body kinds meet at all: one of the two must be dynamic (a collider without a body is static).
struct PairCase {
    const char* label;
    // Empty means the object gets no Rigidbody2D at all, which differs from having a static one.
    std::optional<RigidbodyType2D> a, b;
    bool aTrigger, bTrigger;
    const char* expected; // first message A gets, or "" for none
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.label;
}

class BodyTypePairs : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(BodyTypePairs, MeetOnlyWithADynamicBody) {
    const PairCase& p = GetParam();
    // Both boxes are 16 wide and their centres are 4 apart, so they overlap by 12 units from the
    // start and no movement is needed.
    GameObject* a = MakeBox("A", {0, 0}, {16, 16}, p.a ? &*p.a : nullptr, p.aTrigger);
    GameObject* b = MakeBox("B", {4, 0}, {16, 16}, p.b ? &*p.b : nullptr, p.bTrigger);
    Steps(3);
    const auto& la = Rec(a).log;
    const auto& lb = Rec(b).log;
    if (std::string(p.expected).empty()) {
        // The streamed front() is evaluated only when the check fails, that is when the log has an
        // entry to show.
        EXPECT_TRUE(la.empty()) << la.front();
        EXPECT_TRUE(lb.empty()) << lb.front();
        return;
    }
    ASSERT_FALSE(la.empty());
    ASSERT_FALSE(lb.empty());
    EXPECT_EQ(la.front(), std::string(p.expected) + ":B");
    EXPECT_EQ(lb.front(), std::string(p.expected) + ":A");
}

// One trigger in a pair is enough to turn "hit" into "enter" for both sides. Without a dynamic
// body neither message comes, trigger or not.
INSTANTIATE_TEST_SUITE_P(
    Table, BodyTypePairs,
    ::testing::Values(PairCase{"DynamicTriggerStatic", kDynamic, kStatic, true, false, "enter"},
                      PairCase{"DynamicStaticTrigger", kDynamic, kStatic, false, true, "enter"},
                      PairCase{"DynamicTriggerNoBody", kDynamic, std::nullopt, true, true, "enter"},
                      PairCase{"DynamicSolidStatic", kDynamic, kStatic, false, false, "hit"},
                      PairCase{"DynamicSolidNoBody", kDynamic, std::nullopt, false, false, "hit"},
                      PairCase{"DynamicTriggerKinematic", kDynamic, kKinematic, true, false, "enter"},
                      PairCase{"DynamicSolidKinematic", kDynamic, kKinematic, false, false, "hit"},
                      PairCase{"DynamicTriggerDynamic", kDynamic, kDynamic, true, true, "enter"},
                      PairCase{"DynamicSolidDynamic", kDynamic, kDynamic, false, false, "hit"},
                      PairCase{"KinematicTriggerStatic", kKinematic, kStatic, true, false, ""},
                      PairCase{"KinematicTriggerNoBody", kKinematic, std::nullopt, true, true, ""},
                      PairCase{"KinematicTriggerKinematic", kKinematic, kKinematic, true, true, ""},
                      PairCase{"KinematicSolidStatic", kKinematic, kStatic, false, false, ""},
                      PairCase{"StaticTriggerStatic", kStatic, kStatic, true, true, ""},
                      PairCase{"NoBodyTriggerNoBody", std::nullopt, std::nullopt, true, false, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsFixture, WalkingThroughAZoneGivesOneEnterStaysThenOneExit) {
    GameObject* zone = MakeBox("Zone", {40, 0}, {16, 16}, nullptr, true);
    GameObject* hero = MakeBox("Hero", {0, 0}, {8, 8}, &kDynamic, false);
    auto* rb = hero->GetComponent<Rigidbody2D>();
    rb->SetVelocity({100, 0});
    Steps(60); // 2 s at 100 units/s: well past the zone
    // The zone ends at x = 48 and the hero reaches 4 to each side, so they are apart once the hero
    // is past 52. Stopping short would make the exit count below meaningless.
    ASSERT_GT(hero->transform().position().x, 80);

    const auto& log = Rec(zone).log;
    EXPECT_EQ(Rec(zone).Count("enter:Hero"), 1);
    EXPECT_EQ(Rec(zone).Count("exit:Hero"), 1);
    // 24 units of overlap at 2 units per step.
    EXPECT_GE(Rec(zone).Count("stay:Hero"), 10);
    EXPECT_EQ(log.front(), "enter:Hero");
    EXPECT_EQ(log.back(), "exit:Hero");
    EXPECT_EQ(Rec(hero).Count("enter:Zone"), 1);
    EXPECT_EQ(Rec(hero).Count("exit:Zone"), 1);
    EXPECT_EQ(world->pairCount(), 0u);
}

TEST_F(PhysicsFixture, StayComesEveryStepWhileInsideAndStaysEvenAsleep) {
    GameObject* zone = MakeBox("Zone", {0, 0}, {32, 32}, nullptr, true);
    GameObject* hero = MakeBox("Hero", {0, 0}, {8, 8}, &kDynamic, false);
    Steps(1);
    // The step that brings the enter also brings a stay, so the log is emptied to count exactly
    // the next five steps.
    Rec(zone).log.clear();
    Steps(5);
    EXPECT_EQ(Rec(zone).Count("stay:Hero"), 5);
    // A sleeping body keeps its contacts: no exit, the stays go on.
    hero->GetComponent<Rigidbody2D>()->Sleep();
    Steps(5);
    EXPECT_EQ(Rec(zone).Count("stay:Hero"), 10);
    EXPECT_EQ(Rec(zone).Count("exit:Hero"), 0);
}

TEST_F(PhysicsFixture, AShapeOfManyPiecesCountsAsOnePair) {
    // An L-shaped zone splits into several convex fixtures; the hero overlaps two of them at once.
    GameObject* zone = Make("Zone", {0, 0});
    auto* poly = zone->AddComponent<PolygonCollider2D>();
    poly->isTrigger = true;
    poly->SetPoints({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}});
    zone->AddComponent<Recorder>();
    GameObject* hero = MakeBox("Hero", {5, 5}, {6, 6}, &kDynamic, false);
    Steps(2);
    EXPECT_EQ(Rec(zone).Count("enter:Hero"), 1);
    hero->transform().SetPosition({100, 100, 0});
    Steps(2);
    EXPECT_EQ(Rec(zone).Count("exit:Hero"), 1);
    EXPECT_EQ(Rec(zone).Count("enter:Hero"), 1);
}

TEST_F(PhysicsFixture, DisablingAColliderInsideACallbackSendsTheExitInTheSameStep) {
    GameObject* zone = MakeBox("Zone", {0, 0}, {32, 32}, nullptr, true);
    GameObject* hero = MakeBox("Hero", {0, 0}, {8, 8}, &kDynamic, false);
    // The callback runs during the step, so the collider goes off while that step's messages are
    // still being sent.
    Rec(zone).onEnter = [&](Collider*) { hero->GetComponent<Collider>()->SetEnabled(false); };
    Steps(1);
    // Enter, then no stay for the switched-off collider, then its exit: all in the one step.
    EXPECT_EQ(Rec(zone).log, (std::vector<std::string>{"enter:Hero", "exit:Hero"}));
    EXPECT_EQ(Rec(hero).log, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    Steps(3);
    EXPECT_EQ(Rec(zone).log.size(), 2u);
    // Switched on again, it enters again.
    hero->GetComponent<Collider>()->SetEnabled(true);
    // Cleared before stepping, or the second enter would switch the collider straight off again.
    Rec(zone).onEnter = nullptr;
    Steps(2);
    EXPECT_EQ(Rec(zone).Count("enter:Hero"), 2);
}

TEST_F(PhysicsFixture, DestroyingInsideACallbackDropsThePairQuietly) {
    GameObject* zone = MakeBox("Zone", {0, 0}, {32, 32}, nullptr, true);
    GameObject* other = MakeBox("Zone2", {2, 0}, {32, 32}, nullptr, true);
    GameObject* hero = MakeBox("Hero", {0, 0}, {8, 8}, &kDynamic, false);
    // The first zone to hear of the hero removes the hero's collider at once.
    Rec(zone).onEnter = [&](Collider* c) { c->gameObject()->RemoveComponent(c); };
    // Both zones get the same callback because the checks below do not rely on which of them hears
    // first; whichever does, the other must hear nothing.
    Rec(other).onEnter = [&](Collider* c) { c->gameObject()->RemoveComponent(c); };
    Steps(3);
    int enters = Rec(zone).Count("enter:Hero") + Rec(other).Count("enter:Hero");
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(hero->GetComponent<Collider>(), nullptr) << "removed by the first zone's callback";
    // Unlike a disabled collider, a removed one leaves without an exit, and the zone that heard
    // the enter gets no stay either.
    EXPECT_EQ(Rec(zone).CountPrefix("exit:") + Rec(other).CountPrefix("exit:"), 0);
    EXPECT_EQ(Rec(zone).CountPrefix("stay:") + Rec(other).CountPrefix("stay:"), 0);
    EXPECT_EQ(world->pairCount(), 0u);
}

TEST_F(PhysicsFixture, DestroyingTheObjectInsideACallbackEndsItsMessages) {
    GameObject* zone = MakeBox("Zone", {0, 0}, {32, 32}, nullptr, true);
    GameObject* hero = MakeBox("Hero", {0, 0}, {8, 8}, &kDynamic, false);
    Rec(zone).onEnter = [&](Collider* c) { Destroy(c->gameObject()); };
    Steps(1);
    // The sweep completes the Destroy made in the callback; the steps after it show that the zone
    // hears nothing more.
    engine->scenes().SweepDestroyed();
    Steps(3);
    EXPECT_EQ(Rec(zone).log, (std::vector<std::string>{"enter:Hero"}));
    EXPECT_EQ(world->pairCount(), 0u);
    EXPECT_EQ(scene->Find("Hero"), nullptr);
    (void)hero;
}

TEST_F(PhysicsFixture, DestroyingARigidbodyMovesItsCollidersToAStaticBody) {
    GameObject* zone = MakeBox("Zone", {0, 0}, {32, 32}, nullptr, true);
    GameObject* hero = MakeBox("Hero", {0, 0}, {8, 8}, &kDynamic, false);
    Steps(2);
    ASSERT_EQ(Rec(zone).Count("enter:Hero"), 1);
    hero->RemoveComponent(hero->GetComponent<Rigidbody2D>());
    Steps(2);
    // Static against static never touches: the pair ends.
    EXPECT_EQ(Rec(zone).Count("exit:Hero"), 1);
}

// The hero's four hit zones: children on the hero's body, only the facing one switched on.
TEST_F(PhysicsFixture, SwitchingHitZonesMovesTheContactFromOneZoneToAnother) {
    GameObject* hero = Make("Hero", {0, 0});
    // No body type is set, so the contacts with the bodiless zones below rely on the default being
    // dynamic.
    hero->AddComponent<Rigidbody2D>();
    hero->AddComponent<BoxCollider2D>()->size = {8, 8};
    const char* names[] = {"HitDown", "HitUp", "HitRight", "HitLeft"};
    // Each hit zone is 6 wide and centred 8 out, so it spans 5 to 11 from the hero, whose own box
    // ends at 4. Below and Right begin at 10, which leaves them in reach of one hit zone each and
    // out of reach of the hero's box.
    Vec2 at[] = {{0, -8}, {0, 8}, {8, 0}, {-8, 0}};
    GameObject* hits[4];
    for (int i = 0; i < 4; ++i) {
        hits[i] = MakeBox(names[i], at[i], {6, 6}, nullptr, true, hero);
        hits[i]->SetTag("PlayerHit");
        hits[i]->GetComponent<Collider>()->SetEnabled(i == 0);
    }
    GameObject* below = MakeBox("Below", {0, -14}, {8, 8}, nullptr, true);
    GameObject* right = MakeBox("Right", {14, 0}, {8, 8}, nullptr, true);
    Steps(2);
    EXPECT_EQ(Rec(below).Count("enter:HitDown"), 1);
    EXPECT_EQ(Rec(right).CountPrefix("enter:"), 0);
    EXPECT_EQ(hits[0]->GetComponent<Collider>()->attachedRigidbody(), hero->GetComponent<Rigidbody2D>());

    // Both switches happen before the next step, so the exit from one zone and the enter into the
    // other come out of the same two steps.
    hits[0]->GetComponent<Collider>()->SetEnabled(false);
    hits[2]->GetComponent<Collider>()->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(Rec(below).Count("exit:HitDown"), 1);
    EXPECT_EQ(Rec(right).Count("enter:HitRight"), 1);
    EXPECT_TRUE(hits[2]->GetComponent<Collider>()->IsTouching(right->GetComponent<Collider>()));
    EXPECT_EQ(hits[2]->GetComponent<Collider>()->tag(), "PlayerHit");

    // Moving the hero carries its hit zones along.
    hero->transform().SetPosition({100, 0, 0});
    Steps(2);
    EXPECT_EQ(Rec(right).Count("exit:HitRight"), 1);
}

TEST_F(PhysicsFixture, DeactivatingAnObjectEndsItsContacts) {
    GameObject* zone = MakeBox("Zone", {0, 0}, {32, 32}, nullptr, true);
    GameObject* hero = MakeBox("Hero", {0, 0}, {8, 8}, &kDynamic, false);
    Steps(2);
    zone->SetActive(false);
    Steps(1);
    EXPECT_EQ(Rec(hero).Count("exit:Zone"), 1);
    // The exit reaches the object that was switched off as well as the one still active.
    EXPECT_EQ(Rec(zone).Count("exit:Hero"), 1);
    zone->SetActive(true);
    Steps(2);
    EXPECT_EQ(Rec(hero).Count("enter:Zone"), 2);
}

TEST_F(PhysicsFixture, NotSimulatedBodyLeavesItsZones) {
    GameObject* zone = MakeBox("Zone", {0, 0}, {32, 32}, nullptr, true);
    GameObject* hero = MakeBox("Hero", {0, 0}, {8, 8}, &kDynamic, false);
    Steps(2);
    // The object and its collider stay enabled; taking the body out of the simulation is enough to
    // end the contact.
    hero->GetComponent<Rigidbody2D>()->SetSimulated(false);
    Steps(2);
    EXPECT_EQ(Rec(zone).Count("exit:Hero"), 1);
    EXPECT_EQ(Rec(zone).Count("stay:Hero"), 2); // the two steps before
}

TEST_F(PhysicsFixture, MessagesReachTheRigidbodyObjectOfAChildCollider) {
    GameObject* zone = MakeBox("Zone", {0, 0}, {32, 32}, nullptr, true);
    GameObject* hero = Make("Hero", {0, 0});
    hero->AddComponent<Rigidbody2D>();
    // The hero has a body and a Recorder but no collider, so what it hears can only come through
    // the child's collider.
    hero->AddComponent<Recorder>();
    GameObject* hit = MakeBox("Hit", {0, 0}, {4, 4}, nullptr, true, hero);
    Steps(1);
    EXPECT_EQ(Rec(hit).Count("enter:Zone"), 1);
    EXPECT_EQ(Rec(hero).Count("enter:Zone"), 1);
    // The zone is given the name of the collider's object, not that of the body's.
    EXPECT_EQ(Rec(zone).Count("enter:Hit"), 1);
}

TEST_F(PhysicsFixture, AHeroStandingStillForLongStillHearsTheZoneGo) {
    // Box2D would put a resting body to sleep, and a sleeping body never gets its end of contact.
    GameObject* zone = MakeBox("Zone", {0, 0}, {32, 32}, nullptr, true);
    GameObject* hero = MakeBox("Hero", {0, 0}, {8, 8}, &kDynamic, false);
    Steps(100);
    EXPECT_TRUE(hero->GetComponent<Rigidbody2D>()->IsAwake());
    zone->transform().SetPosition({300, 0, 0});
    Steps(2);
    EXPECT_EQ(Rec(hero).Count("exit:Zone"), 1);
}

TEST_F(PhysicsFixture, MovingAStaticZoneByItsTransformFindsTheHero) {
    GameObject* zone = MakeBox("Zone", {200, 0}, {16, 16}, nullptr, true);
    MakeBox("Hero", {0, 0}, {8, 8}, &kDynamic, false);
    Steps(2);
    EXPECT_TRUE(Rec(zone).log.empty());
    // The zone first spans 192 to 208, out of reach. Setting its transform puts it over a hero
    // that was not moved, and the next steps must still find the overlap.
    zone->transform().SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(Rec(zone).Count("enter:Hero"), 1);
}

// A plain TEST rather than the fixture, because it makes and destroys an engine of its own to
// check the lifetime of the installed world.
TEST(PhysicsWorldInEngine, StepsInTheFixedStepAndDiesWithTheEngine) {
    auto engine = std::make_unique<Engine>();
    PhysicsWorld& world = PhysicsWorld::InstallInto(*engine);
    EXPECT_EQ(PhysicsWorld::Current(), &world);
    engine->scenes().RegisterBuilder("S", [](Scene& s) {
        GameObject* go = s.CreateObject("Mover");
        go->AddComponent<Rigidbody2D>()->SetVelocity({50, 0});
        go->AddComponent<BoxCollider2D>();
    });
    Scene* s = engine->scenes().LoadSceneNow("S");
    ASSERT_NE(s, nullptr);
    engine->RunFor(1.0);
    // One second at 50 units per second gives 50; the margin of 2 leaves room for a fixed step
    // more or less.
    EXPECT_NEAR(s->Find("Mover")->transform().position().x, 50, 2);
    engine.reset();
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
}

} // namespace
} // namespace qh::physics_testing
