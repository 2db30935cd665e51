// The swordsman's trail: only while switched on, only while he dashes, and every copy fades away.
#include "game/actors/AfterImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/actors/Npc.h"
#include "tests/game/actors/ActorTestSupport.h"

using namespace qh;

namespace {

class AfterImageTest : public test::ActorTest {
protected:
    Npc* fighter = nullptr;
    AfterImage* trail = nullptr;
    void SetUp() override {
        fighter = Make<Npc>("Fighter");
        trail = fighter->gameObject()->AddComponent<AfterImage>();
    }
    // Copies are root objects of the scene, not children of the fighter, so they are counted by
    // name; each match adds 1.
    size_t CopiesInScene() const {
        size_t n = 0;
        for (GameObject* go : scene->RootObjects())
            n += go->name() == "AfterImage";
        return n;
    }
    // Moves the figure `distance` units up in `duration` seconds and lets it run out.
    void MoveUp(float distance, float duration) {
        Tweens::MoveY(fighter->transform(), fighter->Position().y + distance, duration);
        // Three more frames than the move needs, so the tween has finished before anything is
        // checked.
        Seconds(duration + 0.05);
    }
};

TEST_F(AfterImageTest, LeavesCopiesOnlyWhenSwitchedOnAndDashing) {
    struct {
        const char* what;
        bool on;
        float distance, duration;
        bool copies;
    } cases[] = {
        {"a dash while off", false, 50, 0.3f, false},
        {"a walk", true, 30, 0.4f, false},  // 75 a second
        {"a dash", true, 50, 0.25f, true}, // 200 a second
        {"standing", true, 0, 0.5f, false},
    };
    for (auto& c : cases) {
        trail->SetEnabled(c.on);
        // Compared with the count after the move, this shows whether that move alone added copies.
        int before = trail->GhostCount();
        MoveUp(c.distance, c.duration);
        EXPECT_EQ(trail->GhostCount() > before, c.copies) << c.what;
        // Long enough for the last copy to fade, so the next case starts without leftovers.
        Seconds(AfterImage::GHOST_LIFE + 0.1);
    }
}

TEST_F(AfterImageTest, CopiesFadeFromHalfTheBodysOpacityAndGo) {
    trail->SetEnabled(true);
    Tweens::MoveY(fighter->transform(), 60, 0.3f);
    // Six frames into a dash of 200 units a second, while copies are still being left.
    Seconds(0.1);
    // Without a copy the loop below would check nothing and pass.
    ASSERT_GT(CopiesInScene(), 0u);
    for (GameObject* go : scene->RootObjects())
        if (go->name() == "AfterImage")
            EXPECT_LE(go->GetComponent<SpriteRenderer>()->alpha(), AfterImage::GHOST_ALPHA);
    // Covers the rest of the dash and the full life of a copy left at its very end.
    Seconds(0.3 + AfterImage::GHOST_LIFE + 0.1);
    EXPECT_EQ(CopiesInScene(), 0u) << "a copy stayed behind";
}

} // namespace
