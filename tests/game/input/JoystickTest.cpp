// The on-screen stick driven through the event system, as a finger drives it.
#include "engine/ui/Joystick.h"

#include "engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace qh::testing {
namespace {

// A stick whose ring is 400 canvas units wide with its centre at (600, 600).
class JoystickTest : public UiFixture {
protected:
    // Set by Build and owned by the scene. The stick sits on the touch area, with the ring below
    // it and the knob inside the ring.
    Joystick* stick = nullptr;
    GameObject* ring = nullptr;
    GameObject* knob = nullptr;
    // Must agree with the rectangle made in Build: it starts at 400 and is 400 wide, so its centre
    // is at 400 + 200 = 600 on both axes.
    const Vec2 centre{600, 600};

    void Build(Scene& s) override {
        scene = &s; // the helpers build into it before the fixture learns of it
        GameObject* canvas = MakeCanvas("Canvas", 0);
        GameObject* area = MakeRect("Stick", canvas, 400, 400, 400, 400);
        ring = MakeRect("Background", area, 0, 0, 400, 400);
        ring->AddComponent<Image>();
        knob = scene->CreateObject("Handle", ring);
        knob->AddComponent<RectTransform>()->sizeDelta = {100, 100};
        // Lets a press on the knob pass through to the ring behind it.
        knob->AddComponent<Image>()->raycastTarget = false;
        stick = area->AddComponent<Joystick>();
        stick->SetBackground(ring->GetComponent<RectTransform>());
        stick->SetHandle(knob->GetComponent<RectTransform>());
    }
    // Turns an offset from the ring's centre, in canvas units, into the screen pixels that pointer
    // events carry. Positive y is up here, matching the sign of Vertical.
    Vec2 At(Vec2 offset) const { return Px(centre.x + offset.x, centre.y + offset.y); }
    Vec2 Knob() const { return knob->GetComponent<RectTransform>()->anchoredPosition; }
};

// One finger position with the axes and the knob offset it should give.
struct StickCase {
    const char* what;
    Vec2 offset; // finger from the ring's centre, canvas units
    Vec2 input;  // expected axes
    Vec2 handle; // expected knob offset (radius 200, handle range 0.5)
};

TEST_F(JoystickTest, DeadZoneAndHandleRange) {
    stick->deadZone = 0.2f;
    stick->handleRange = 0.5f;
    const StickCase cases[] = {
        {"centre", {0, 0}, {0, 0}, {0, 0}},
        {"inside the dead zone", {30, 0}, {0, 0}, {0, 0}},
        {"just past the dead zone", {50, 0}, {0.25f, 0}, {25, 0}},
        {"on the ring", {0, -200}, {0, -1}, {0, -100}},
        {"beyond the ring is cut back", {400, 0}, {1, 0}, {100, 0}},
        {"diagonal beyond the ring", {300, 300}, {0.7071f, 0.7071f}, {70.71f, 70.71f}},
        {"diagonal inside", {-100, -100}, {-0.5f, -0.5f}, {-50, -50}},
    };
    for (const auto& c : cases) {
        // Each row begins with a fresh press in the centre and ends with a release, so no row
        // inherits a position from the one before.
        Down(0, At({0, 0}));
        MoveTo(0, At(c.offset));
        EXPECT_NEAR(stick->Horizontal(), c.input.x, 2e-3) << c.what;
        EXPECT_NEAR(stick->Vertical(), c.input.y, 2e-3) << c.what;
        EXPECT_EQ(stick->IsDeadZone(), c.input == Vec2{}) << c.what;
        EXPECT_NEAR(Knob().x, c.handle.x, 0.5) << c.what;
        EXPECT_NEAR(Knob().y, c.handle.y, 0.5) << c.what;
        Up(0, At(c.offset));
        EXPECT_EQ(stick->Direction(), Vec2{}) << c.what << ": release zeroes the input";
        EXPECT_EQ(Knob(), Vec2{}) << c.what << ": release centres the knob";
    }
}

// The finger is at (100, 150), which would be (0.5, 0.75) with both axes free. The axis that is
// not chosen must be exactly 0 and the other must keep its value.
TEST_F(JoystickTest, AxisOptionsKeepOneAxis) {
    stick->axisOptions = AxisOptions::Horizontal;
    Down(0, At({100, 150}));
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 2e-3);
    EXPECT_EQ(stick->Vertical(), 0.f);
    // Released first, so that the second press is worked out entirely under the new option.
    Up(0, At({100, 150}));
    stick->axisOptions = AxisOptions::Vertical;
    Down(0, At({100, 150}));
    EXPECT_EQ(stick->Horizontal(), 0.f);
    EXPECT_NEAR(stick->Vertical(), 0.75f, 2e-3);
}

TEST_F(JoystickTest, PressAloneSteersWithoutWaitingForTheDragThreshold) {
    Down(0, At({120, 0}));
    EXPECT_NEAR(stick->Horizontal(), 0.6f, 2e-3);
    // A movement shorter than the interface's drag threshold still moves the stick.
    MoveTo(0, At({124, 0}));
    // 124 / 200 = 0.62: even a move of 4 units after the press must reach the stick.
    EXPECT_NEAR(stick->Horizontal(), 0.62f, 2e-3);
}

TEST_F(JoystickTest, SecondFingerDoesNotTakeOver) {
    Down(1, At({100, 0}));
    Down(2, At({-100, 0}));
    // Would give -1 if the stick listened to this finger; it must stay at the first finger's 100 /
    // 200 = 0.5.
    MoveTo(2, At({-200, 0}));
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 2e-3);
    Up(2, At({-200, 0}));
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 2e-3) << "the other finger's release is not the stick's";
    Up(1, At({100, 0}));
    EXPECT_TRUE(stick->IsDeadZone());
    Down(2, At({0, 100}));
    EXPECT_NEAR(stick->Vertical(), 0.5f, 2e-3) << "free again once the first finger has gone";
}

TEST_F(JoystickTest, DragOutsideTheAreaKeepsSteering) {
    Down(0, At({0, 0}));
    // This point is 300 units left of the canvas edge. The stick holds on to its finger, and -900
    // / 200 = -4.5 is cut to -1.
    MoveTo(0, At({-900, 0}));
    EXPECT_NEAR(stick->Horizontal(), -1.f, 1e-4);
}

TEST_F(JoystickTest, RecentringForgetsTheFinger) {
    Down(0, At({100, 0}));
    stick->InitializeHandlePosition();
    EXPECT_TRUE(stick->IsDeadZone());
    EXPECT_EQ(Knob(), Vec2{});
    // There has been no Up, so the finger is still down as far as the event system knows; the
    // stick itself must have let go of it.
    MoveTo(0, At({150, 0}));
    EXPECT_TRUE(stick->IsDeadZone()) << "the old finger no longer steers";
}

TEST_F(JoystickTest, SwitchingOffReleases) {
    Down(0, At({100, 0}));
    // No Up event is sent: switching the object off has to release the stick by itself, or it
    // would still be steering when switched on again.
    stick->gameObject()->SetActive(false);
    EXPECT_TRUE(stick->IsDeadZone());
    EXPECT_FALSE(stick->IsPressed());
}

// The floating kind: a touch area over the lower screen, the ring where the thumb lands.
class FloatingJoystickTest : public UiFixture {
protected:
    Joystick* stick = nullptr;
    GameObject* ring = nullptr;

    // The transparent image on the area catches the touches, and the ring ignores them so it
    // cannot get in the way. There is no knob here; these tests look at the ring and the axes.
    void Build(Scene& s) override {
        scene = &s; // the helpers build into it before the fixture learns of it
        GameObject* canvas = MakeCanvas("Canvas", 0);
        GameObject* area = MakeRect("Area", canvas, 0, 0, 1280, 1000);
        area->AddComponent<Image>()->color = Color::Clear();
        ring = MakeRect("Background", area, 100, 100, 300, 300);
        ring->AddComponent<Image>()->raycastTarget = false;
        stick = area->AddComponent<Joystick>();
        stick->kind = JoystickKind::Floating;
        stick->SetBackground(ring->GetComponent<RectTransform>());
    }
    // In canvas units, so it can be compared directly with the touch positions before they go
    // through Px.
    Vec2 RingCentre() const {
        Rect r = ring->GetComponent<RectTransform>()->CanvasRect(W, H);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void SetUp() override {
        UiFixture::SetUp();
        engine->Frame(1 / 60.f); // Start
    }
};

// Runs three separate touches to show that the ring moves to each new landing point and does not
// stay where the first one put it.
TEST_F(FloatingJoystickTest, HiddenUntilTouchedAndCentredUnderEachTouch) {
    EXPECT_FALSE(stick->BackgroundShown());
    const Vec2 touches[] = {{700, 500}, {300, 800}, {1000, 200}};
    for (Vec2 t : touches) {
        Down(0, Px(t.x, t.y));
        EXPECT_TRUE(stick->BackgroundShown());
        EXPECT_NEAR(RingCentre().x, t.x, 2.5) << "ring centred under the thumb";
        EXPECT_NEAR(RingCentre().y, t.y, 2.5);
        EXPECT_TRUE(stick->IsDeadZone()) << "the landing point is the centre";
        // The ring is 300 wide, so its radius is 150 and 75 / 150 = 0.5.
        MoveTo(0, Px(t.x + 75, t.y));
        EXPECT_NEAR(stick->Horizontal(), 0.5f, 0.02f);
        Up(0, Px(t.x + 75, t.y));
        EXPECT_FALSE(stick->BackgroundShown());
        EXPECT_TRUE(stick->IsDeadZone());
    }
}

TEST_F(FloatingJoystickTest, HideBackgroundWaitsForTheNextTouch) {
    Down(0, Px(640, 500));
    // The finger is still down when the ring is recentred and hidden. Its later release must not
    // disturb anything, and a new finger must be able to bring the ring back.
    stick->InitializeHandlePosition();
    stick->HideBackground();
    EXPECT_FALSE(stick->BackgroundShown());
    Up(0, Px(640, 500));
    Down(1, Px(200, 300));
    EXPECT_TRUE(stick->BackgroundShown());
}

} // namespace
} // namespace qh::testing
