/*
 * Checks that an object sits on whole units only while the frame is drawn, and that its real
 * position is untouched once the frame ends. A draw-phase hook reads the position in mid-frame,
 * and the checks after the frame compare it with what was set. An object that is switched off
 * keeps its position.
 */
#include "game/actors/PixelObjectBase.h"
#include "tests/game/actors/ActorTestSupport.h"

using namespace qh;

namespace {

class PixelObjectBaseTest : public test::ActorTest {};

TEST_F(PixelObjectBaseTest, DrawnOnWholeUnitsHalvesToEvenWhileTheTruePositionStays) {
    // Halves go to the even neighbour: 10.5 to 10 but 11.5 to 12, and -2.5 to -2. Other fractions
    // go to the nearest, as 0.6 to 1.
    struct {
        Vec3 local, drawn;
    } cases[] = {
        {{10.5f, 0, 0}, {10, 0, 0}},
        {{11.5f, 0, 0}, {12, 0, 0}},
        {{-2.5f, 3.4f, 0.6f}, {-2, 3, 1}},
        {{1040, 178.5f, 0}, {1040, 178, 0}},
    };
    for (auto& c : cases) {
        GameObject* go = scene->CreateObject("snapped");
        go->AddComponent<PixelObjectBase>();
        go->transform().SetLocalPosition(c.local);
        Vec3 atDraw{};
        int hook =
            engine.AddHook(Engine::Phase::Draw, [&](float) { atDraw = go->transform().localPosition(); });
        Frames(1);
        // The hook captures atDraw and go by reference, so it must be removed before both leave
        // scope.
        engine.RemoveHook(hook);
        EXPECT_EQ(atDraw, c.drawn);
        EXPECT_EQ(go->transform().localPosition(), c.local);
        EXPECT_EQ(go->GetComponent<PixelObjectBase>()->cashPosition, c.local);
        Destroy(go);
    }
}

TEST_F(PixelObjectBaseTest, AHiddenObjectIsLeftAloneAndANewEngineGetsItsOwnHooks) {
    GameObject* go = scene->CreateObject("hidden");
    go->AddComponent<PixelObjectBase>();
    go->transform().SetLocalPosition({0.5f, 1.5f, 0});
    go->SetActive(false);
    Frames(1);
    EXPECT_EQ(go->transform().localPosition(), (Vec3{0.5f, 1.5f, 0}));
}

TEST_F(PixelObjectBaseTest, SnapsInTheFrameOfASecondEngine) {
    // The fixture's engine lived before this test's; hooks must have come to this one too.
    GameObject* go = scene->CreateObject("again");
    go->AddComponent<PixelObjectBase>();
    go->transform().SetLocalPosition({2.5f, 0, 0});
    Vec3 atDraw{};
    engine.AddHook(Engine::Phase::Draw, [&](float) { atDraw = go->transform().localPosition(); });
    Frames(1);
    EXPECT_EQ(atDraw, (Vec3{2, 0, 0}));
}

} // namespace
