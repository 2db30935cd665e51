/*
 * Checks what a character shows: the state an Npc plays for its direction and status, the balloons
 * attached to it, and short effects. OnceEmotions balloons run independently and hide when their
 * clip has played, while RoopEmotions keeps one current balloon that scales up on Show and down on
 * Hide. Effects either stay or remove themselves at the end of their clip. Most tests trigger a
 * change, step frames and compare the elapsed time with the clip's own length or a fixed duration.
 */
#include "engine/render/Animator.h"
#include "engine/render/SpriteSheet.h"
#include "game/actors/AnimDestroy.h"
#include "game/actors/AnimationCallback.h"
#include "game/actors/Npc.h"
#include "game/actors/OnceEmotions.h"
#include "game/actors/Player.h"
#include "game/actors/RoopEmotions.h"
#include "game/actors/WaitForAnimation.h"
#include "tests/game/actors/ActorTestSupport.h"

using namespace qh;
using Dir = CharacterDirection;
using Status = Character::Status;

namespace {

class NpcTest : public test::ActorTest {};

TEST_F(NpcTest, FirstFramePlaysTheSceneSetDirectionAndStatus) {
    Npc* walker = Make<Npc>("Chief");
    Npc* stander = Make<Npc>("Priest");
    // Set before the first frame, these values decide the state it plays. The walker, left
    // untouched, shows the defaults: DOWN and WALK.
    stander->ChangeDirection(Dir::RIGHT);
    stander->ChangeStatus(Status::IDLE);
    Frames(1);
    EXPECT_EQ(walker->SimpleAnimation()->CurrentState(), "WalkDown");
    EXPECT_EQ(stander->SimpleAnimation()->CurrentState(), "IdleRight");
}

TEST_F(NpcTest, ChangeAnimationPlaysAndKeepsWhileChangeStatusOnlyKeeps) {
    Npc* npc = Make<Npc>("Chief");
    Frames(1);
    npc->ChangeAnimation(Dir::LEFT, Status::IDLE);
    EXPECT_EQ(npc->SimpleAnimation()->CurrentState(), "IdleLeft");
    // After the first frame, ChangeStatus only stores its value. Three frames pass to show that
    // the stored WALK is not played later either.
    npc->ChangeStatus(Status::WALK);
    Frames(3);
    EXPECT_EQ(npc->SimpleAnimation()->CurrentState(), "IdleLeft");
    EXPECT_EQ(npc->GetStatus(), Status::WALK);
    EXPECT_EQ(npc->Direction(), Dir::LEFT);
}

// A state name is the status followed by the direction, so these strings must match the states in
// the sheets.
TEST(NpcNames, EveryDirectionAndStatus) {
    struct {
        Dir d;
        Status s;
        const char* name;
    } cases[] = {{Dir::DOWN, Status::WALK, "WalkDown"},   {Dir::UP, Status::WALK, "WalkUp"},
                 {Dir::RIGHT, Status::WALK, "WalkRight"}, {Dir::LEFT, Status::WALK, "WalkLeft"},
                 {Dir::DOWN, Status::IDLE, "IdleDown"},   {Dir::UP, Status::IDLE, "IdleUp"},
                 {Dir::RIGHT, Status::IDLE, "IdleRight"}, {Dir::LEFT, Status::IDLE, "IdleLeft"}};
    for (auto& c : cases)
        EXPECT_EQ(Npc::AnimationName(c.d, c.s), c.name);
}

// The Npc plays the walk state opposite to the player's facing: a player looking RIGHT gets
// WalkLeft. The Npc's stored direction stays UP through all the rows, so a turn leaves no trace in
// it.
TEST_F(NpcTest, TurningToThePlayerFacesHimWithTheWalkStateAndKeepsNothing) {
    struct {
        Dir player;
        const char* state;
    } cases[] = {
        {Dir::DOWN, "WalkUp"}, {Dir::UP, "WalkDown"}, {Dir::RIGHT, "WalkLeft"}, {Dir::LEFT, "WalkRight"}};
    Npc* npc = Make<Npc>("Chief");
    npc->ChangeDirection(Dir::UP);
    Frames(1);
    for (auto& c : cases) {
        npc->ChangeDirectionToPlayer(c.player);
        EXPECT_EQ(npc->SimpleAnimation()->CurrentState(), c.state);
        EXPECT_EQ(npc->Direction(), Dir::UP);
    }
}

TEST_F(NpcTest, TurningToTheHeroInTheSceneUsesHisFacingAndNoHeroChangesNothing) {
    Npc* npc = Make<Npc>("Chief");
    Frames(1);
    npc->ChangeAnimation(Dir::DOWN, Status::IDLE);
    // No Player exists yet, so the call without an argument has nobody to face and must leave
    // IdleDown playing.
    npc->ChangeDirectionToPlayer();
    EXPECT_EQ(npc->SimpleAnimation()->CurrentState(), "IdleDown");
    Player* hero = Make<Player>("Hero");
    hero->ChangeDirection(Dir::RIGHT);
    npc->ChangeDirectionToPlayer();
    // The Npc was idle, but turning still uses a walk state; its stored direction remains DOWN.
    EXPECT_EQ(npc->SimpleAnimation()->CurrentState(), "WalkLeft");
    EXPECT_EQ(npc->Direction(), Dir::DOWN);
}

class OnceEmotionsTest : public test::ActorTest {
protected:
    Npc* npc = nullptr;
    void SetUp() override {
        npc = Make<Npc>("Chief");
        Frames(1);
    }
    // Reads the balloon's own active flag, which does not depend on whether its parents are
    // active.
    bool Shown(OnceEmotions::Type t) { return npc->OnceEmotions()->Balloon(t)->activeSelf(); }
    // Takes the length from the sheet's default state, so the expected times follow the artwork
    // when a clip changes.
    double ClipLength(OnceEmotions::Type t) {
        Animator* a = npc->OnceEmotions()->Balloon(t)->GetComponent<Animator>();
        return a->sheet()->Find(a->DefaultState())->Length();
    }
};

TEST_F(OnceEmotionsTest, BalloonsAreTheChildrenInTypeOrderAndStartHidden) {
    // The enum value doubles as the child index. Reordering either the types or the children would
    // show the wrong balloon, which the name check catches.
    for (int i = 0; i < OnceEmotions::TYPE_COUNT; ++i) {
        auto t = (OnceEmotions::Type)i;
        ASSERT_NE(npc->OnceEmotions()->Balloon(t), nullptr);
        EXPECT_EQ(npc->OnceEmotions()->Balloon(t)->name(), OnceEmotions::TypeName(t));
        EXPECT_FALSE(Shown(t));
    }
    // One past the last of the twelve balloons: an index out of range gives null.
    EXPECT_EQ(npc->OnceEmotions()->Balloon((OnceEmotions::Type)12), nullptr);
}

TEST_F(OnceEmotionsTest, ABalloonHidesAsSoonAsItsClipHasPlayedOnce) {
    double length = ClipLength(OnceEmotions::Type::Heart);
    // Makes sure the clip is clearly longer than the two frames of tolerance below, or hiding at
    // once could pass.
    ASSERT_GT(length, 0.1);
    npc->OnceEmotions()->Show(OnceEmotions::Type::Heart);
    EXPECT_TRUE(Shown(OnceEmotions::Type::Heart));
    double start = Time::time();
    // The limit of 10 s makes a balloon that never hides fail the test instead of hanging it.
    while (Shown(OnceEmotions::Type::Heart) && Time::time() - start < 10)
        Frames(1);
    EXPECT_NEAR(Time::time() - start, length, 2 / 60.0 + 1e-6);
}

TEST_F(OnceEmotionsTest, TwoTypesRunSideBySideAndARepeatIsHiddenByTheFirstToFinish) {
    npc->OnceEmotions()->Show(OnceEmotions::Type::Bikkuri);
    Frames(6);
    npc->OnceEmotions()->Show(OnceEmotions::Type::Question);
    // Asks for Bikkuri again while its first show is running. The repeat neither restarts the time
    // of the first nor keeps the balloon up beyond it.
    npc->OnceEmotions()->Show(OnceEmotions::Type::Bikkuri);
    EXPECT_TRUE(Shown(OnceEmotions::Type::Bikkuri));
    EXPECT_TRUE(Shown(OnceEmotions::Type::Question));
    double start = Time::time();
    while (Shown(OnceEmotions::Type::Bikkuri))
        Frames(1);
    // The first show was already 0.1 s in: it ends first and hides the balloon for both.
    EXPECT_NEAR(Time::time() - start, ClipLength(OnceEmotions::Type::Bikkuri) - 0.1, 2 / 60.0 + 1e-6);
    EXPECT_TRUE(Shown(OnceEmotions::Type::Question));
    // Long enough for Question and for the repeated Bikkuri show to run out; the latter must not
    // bring its balloon back.
    Seconds(3);
    EXPECT_FALSE(Shown(OnceEmotions::Type::Question));
    EXPECT_FALSE(Shown(OnceEmotions::Type::Bikkuri));
}

TEST_F(OnceEmotionsTest, ShowingAnUnknownTypeDoesNothing) {
    // A value outside the enum must be ignored, not used as an index.
    npc->OnceEmotions()->Show((OnceEmotions::Type)42);
    Frames(1);
    for (int i = 0; i < OnceEmotions::TYPE_COUNT; ++i)
        EXPECT_FALSE(Shown((OnceEmotions::Type)i));
}

class WaitForAnimationTest : public test::ActorTest {};

TEST_F(WaitForAnimationTest, EndsWhenTheStateHasPlayedOnceOrWhenAnotherStatePlays) {
    Npc* npc = Make<Npc>("Chief");
    Frames(1);
    Animator* anim = npc->SimpleAnimation();
    anim->Play("WalkUp");
    bool done = false;
    // Captures anim and done by reference and is started twice, so these locals have to outlive
    // both routines.
    auto wait = [&]() -> Routine {
        co_await WaitForAnimation(anim, 0);
        done = true;
    };
    script->StartCoroutine(wait());
    Seconds(0.25); // half of a 4-frame cycle at 8 fps
    EXPECT_FALSE(done);
    // Brings the total to 0.55 s, just past the full cycle of 4 / 8 = 0.5 s.
    Seconds(0.3);
    EXPECT_TRUE(done);

    done = false;
    anim->Play("WalkDown");
    script->StartCoroutine(wait());
    // Only 0.05 s of the 0.5 s cycle has passed, so the wait can end on the next frame only
    // because another state plays.
    Frames(3);
    anim->Play("IdleDown");
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(WaitForAnimationTest, AMissingAnimatorOrLayerDoesNotHangTheRoutine) {
    // A wait whose keepWaiting is false from the start cannot block the routine that awaits it, so
    // a null animator is harmless.
    EXPECT_FALSE(WaitForAnimation(nullptr, 0).keepWaiting());
    Npc* npc = Make<Npc>("Chief");
    EXPECT_FALSE(WaitForAnimation(npc->SimpleAnimation(), 3).keepWaiting());
}

class RoopEmotionsTest : public test::ActorTest {
protected:
    RoopEmotions* roop = nullptr;
    void SetUp() override {
        CharacterBuildOptions o;
        o.roopEmotions = true;
        GameObject* root = CharacterBuilder::BuildTree(*scene, "Hero", "Hero", {}, nullptr, o);
        roop = root->FindChild("RoopEmotions")->GetComponent<RoopEmotions>();
        // Called by hand before any balloon is shown; afterwards each balloon is at scale 0.
        roop->Initialize();
        Frames(1);
    }
    float ScaleOf(RoopEmotions::Type t) { return roop->Balloon(t)->transform().localScale().x; }
};

TEST_F(RoopEmotionsTest, ShowGrowsTheBalloonFromNothingInItsDuration) {
    roop->Show(RoopEmotions::Type::Find);
    EXPECT_TRUE(roop->IsShow());
    EXPECT_TRUE(roop->Balloon(RoopEmotions::Type::Find)->activeSelf());
    // The balloon is active at once but still has no size, so it cannot flash at full scale before
    // the pop-up begins.
    EXPECT_EQ(ScaleOf(RoopEmotions::Type::Find), 0.f);
    Frames(6); // 0.1 s
    // The growth is linear over 0.175 s up to a scale of 0.3: after 0.1 s that gives 0.3 * 0.1 /
    // 0.175, about 0.17.
    EXPECT_NEAR(ScaleOf(RoopEmotions::Type::Find), 0.3f * 0.1f / 0.175f, 0.01f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(ScaleOf(RoopEmotions::Type::Find), 0.3f);
    EXPECT_TRUE(roop->IsShow());
}

TEST_F(RoopEmotionsTest, HideDuringThePopUpShrinksFromFullSizeAndEndsTheShowAfterItsDuration) {
    roop->Show(RoopEmotions::Type::Find);
    Frames(3); // 0.05 s
    roop->Hide();
    // The pop-up had only reached about 0.09. Hide jumps to the full 0.3 first, so a pop-down
    // starts from the same size however early it comes.
    EXPECT_FLOAT_EQ(ScaleOf(RoopEmotions::Type::Find), 0.3f);
    EXPECT_TRUE(roop->IsShow());
    Frames(3);
    // Shrinking takes 0.1 s, or six frames: halfway the scale is 0.15. IsShow stays true until the
    // end, when the balloon is deactivated and the current object cleared.
    EXPECT_NEAR(ScaleOf(RoopEmotions::Type::Find), 0.15f, 0.01f);
    EXPECT_TRUE(roop->IsShow());
    Frames(3);
    EXPECT_FALSE(roop->IsShow());
    EXPECT_FALSE(roop->Balloon(RoopEmotions::Type::Find)->activeSelf());
    EXPECT_EQ(roop->CurrentShowObject(), nullptr);
}

// Two pop-downs asked for in a row and a pop-up right after: the first pop-down must not end later
// and take away the balloon shown by then.
TEST_F(RoopEmotionsTest, HideHideShowKeepsTheNewBalloon) {
    roop->Show(RoopEmotions::Type::Find);
    Seconds(0.3);
    roop->Hide();
    Frames(2);
    // The first pop-down is two of its six frames in. Left running, it would end three frames
    // after the Show below and hide the new balloon.
    roop->Hide();
    Frames(1);
    roop->Show(RoopEmotions::Type::Find);
    // Covers the end of both pop-downs as well as the 0.175 s pop-up, so a leftover ending would
    // be noticed.
    Seconds(0.4);
    EXPECT_TRUE(roop->IsShow());
    EXPECT_EQ(roop->CurrentShowObject(), roop->Balloon(RoopEmotions::Type::Find));
    EXPECT_TRUE(roop->Balloon(RoopEmotions::Type::Find)->activeSelf());
    EXPECT_FLOAT_EQ(ScaleOf(RoopEmotions::Type::Find), 0.3f);
}

TEST_F(RoopEmotionsTest, ShowWhileAnotherIsShownReplacesItAtOnce) {
    roop->Show(RoopEmotions::Type::Question);
    Seconds(0.5);
    roop->Show(RoopEmotions::Type::Talk);
    // The old balloon is gone within the same call: a replacement plays no pop-down and needs no
    // frame.
    EXPECT_FALSE(roop->Balloon(RoopEmotions::Type::Question)->activeSelf());
    EXPECT_TRUE(roop->Balloon(RoopEmotions::Type::Talk)->activeSelf());
    EXPECT_EQ(ScaleOf(RoopEmotions::Type::Talk), 0.f);
    EXPECT_EQ(roop->CurrentShowObject(), roop->Balloon(RoopEmotions::Type::Talk));
}

TEST_F(RoopEmotionsTest, ShowDuringAPopDownSwitchesStraightToTheNewPopUp) {
    roop->Show(RoopEmotions::Type::Question);
    Seconds(0.5);
    roop->Hide();
    // Two frames into the six of the pop-down, so the new Show interrupts it. Its end must not
    // clear Bikkuri later.
    Frames(2);
    roop->Show(RoopEmotions::Type::Bikkuri);
    Seconds(0.5);
    EXPECT_TRUE(roop->IsShow());
    EXPECT_FALSE(roop->Balloon(RoopEmotions::Type::Question)->activeSelf());
    EXPECT_FLOAT_EQ(ScaleOf(RoopEmotions::Type::Bikkuri), 0.3f);
}

TEST_F(RoopEmotionsTest, NoneShowsNothingAndHideWithNothingShownIsHarmless) {
    roop->Hide();
    // None is a valid request that leaves no current object. The Hide before it runs while nothing
    // has been shown.
    roop->Show(RoopEmotions::Type::None);
    EXPECT_FALSE(roop->IsShow());
    EXPECT_EQ(roop->CurrentShowObject(), nullptr);
    for (int i = 0; i < RoopEmotions::TYPE_COUNT; ++i)
        EXPECT_EQ(ScaleOf((RoopEmotions::Type)i), 0.f) << "initialised to the hidden scale";
}

class EffectTest : public test::ActorTest {};

TEST_F(EffectTest, AOneShotEffectRemovesItselfWhenItHasPlayedThrough) {
    GameObject* fx = CharacterBuilder::CreateEffect(*scene, "Slash", "SlashEffect", {0, 0, 0});
    ASSERT_NE(fx->GetComponent<AnimDestroy>(), nullptr);
    double length = fx->GetComponent<Animator>()->sheet()->Find("Play")->Length();
    // The effect destroys itself, so the raw pointer must not be used after the loop; the handle
    // turns false instead.
    Handle<GameObject> h(fx);
    double start = Time::time();
    // The 5 s limit ends the loop if the effect is never removed, and the handle check then fails.
    while (h && Time::time() - start < 5)
        Frames(1);
    EXPECT_FALSE(h);
    EXPECT_NEAR(Time::time() - start, length, 3 / 60.0);
}

TEST_F(EffectTest, ALoopingEffectStays) {
    GameObject* fx = CharacterBuilder::CreateEffect(*scene, "Fire", "Fire", {0, 0, 0});
    // Without AnimDestroy nothing on the effect ends it, so it must outlast the 3 s wait.
    EXPECT_EQ(fx->GetComponent<AnimDestroy>(), nullptr);
    Handle<GameObject> h(fx);
    Seconds(3);
    EXPECT_TRUE(h);
}

TEST_F(EffectTest, AnimationCallbackHidesOrRemovesByEventName) {
    GameObject* a = CharacterBuilder::CreateAnimated(*scene, "A", "Sprites/Effects/Smoke", {});
    GameObject* b = CharacterBuilder::CreateAnimated(*scene, "B", "Sprites/Effects/Smoke", {});
    a->AddComponent<AnimationCallback>();
    b->AddComponent<AnimationCallback>();
    // The same clip and event position are used on both objects; only the event name decides
    // between deactivating and destroying.
    a->GetComponent<Animator>()->AddEvent("Play", 3, "Invisible");
    b->GetComponent<Animator>()->AddEvent("Play", 3, "Destroy");
    // Only b needs a handle, since it will be destroyed. The hidden a still exists, so its pointer
    // stays usable below.
    Handle<GameObject> hb(b);
    Seconds(1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(hb);
    // An unknown event name is reported as not handled by returning false.
    EXPECT_FALSE(a->GetComponent<AnimationCallback>()->OnAnimationEvent("Unknown"));
}

} // namespace
