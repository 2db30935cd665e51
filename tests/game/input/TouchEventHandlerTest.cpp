// The full-area touch receiver and the stick picture that follows its drags.
#include "game/input/TouchEventHandler.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiTestSupport.h"
#include "game/input/OriginalJoystick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qh::testing {
namespace {

// Places the touch receiver over the whole canvas with a stick picture inside it, and records what
// the receiver reports. Plain notifications go into one log so that their order can be compared;
// movements are kept in lists of their own.
class TouchEventHandlerTest : public UiFixture {
protected:
    TouchEventHandler* touch = nullptr;
    OriginalJoystick* stick = nullptr;
    std::vector<std::string> log;
    std::vector<Vec2> drags;
    std::vector<Vec3> worldDrags;

    void Build(Scene& s) override {
        scene = &s; // the helpers build into it before the fixture learns of it
        GameObject* cam = s.CreateObject("Main Camera");
        // Half the height of the view, so the screen shows 240 world units from bottom to top.
        cam->AddComponent<Camera>()->orthographicSize = 120;
        GameObject* canvas = MakeCanvas("Canvas", 0);
        GameObject* area = scene->CreateObject("TouchEventHandler", canvas);
        area->AddComponent<RectTransform>()->Stretch();
        // Invisible, but still needed: the image is what a touch on the area hits.
        area->AddComponent<Image>()->color = Color::Clear();
        touch = area->AddComponent<TouchEventHandler>();
        GameObject* j = MakeRect("OriginalJoystick", area, 0, 0, 200, 200);
        // Puts the pivot in the middle, so the picture's anchored position is its centre and can
        // be compared with the finger's position.
        j->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        stick = j->AddComponent<OriginalJoystick>();
    }
    void SetUp() override {
        UiFixture::SetUp();
        // Runs a first frame before the listeners are added, so start-up is over before anything
        // is logged.
        engine->Frame(1 / 60.f);
        touch->onPress.AddListener([this](bool on) { log.push_back(on ? "press(true)" : "press(false)"); });
        touch->onBeginPress.AddListener([this] { log.push_back("beginPress"); });
        touch->onEndPress.AddListener([this] { log.push_back("endPress"); });
        touch->onBeginDrag.AddListener([this] { log.push_back("beginDrag"); });
        touch->onEndDrag.AddListener([this] { log.push_back("endDrag"); });
        touch->onDrag.AddListener([this](Vec2 d) { drags.push_back(d); });
        touch->onDragIn3D.AddListener([this](Vec3 d) { worldDrags.push_back(d); });
    }
    // A finger as the host feeds it: into the frame's input and through the event system.
    void Finger(PointerEvent::Type type, Vec2 p, int id = 0) {
        // The same event goes to both places, because the frame's input and the event system are
        // fed separately.
        PointerEvent e{type, id, p};
        Input::PushPointer(e);
        events->Process(e);
    }
    using L = std::vector<std::string>;
};

// The receiver starts inactive, so a complete drag must leave neither a notification nor a
// pressing or dragging state behind.
TEST_F(TouchEventHandlerTest, SilentUntilActive) {
    Finger(PointerEvent::Type::Down, {100, 100});
    Finger(PointerEvent::Type::Move, {200, 100});
    Finger(PointerEvent::Type::Up, {200, 100});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(touch->IsPressing());
    EXPECT_FALSE(touch->IsDragging());
}

TEST_F(TouchEventHandlerTest, TapWithoutDragReportsNoRelease) {
    touch->Active();
    Finger(PointerEvent::Type::Down, {100, 100});
    // Lifted where it landed, so no drag began. The end of a press is reported only after a drag,
    // which is why endPress and press(false) are absent from the log.
    Finger(PointerEvent::Type::Up, {100, 100});
    EXPECT_EQ(log, (L{"beginPress", "press(true)"}));
    EXPECT_TRUE(touch->IsPressing()) << "a press that never dragged stays pressing";
}

TEST_F(TouchEventHandlerTest, DragReportsMovementAndRelease) {
    touch->Active();
    Finger(PointerEvent::Type::Down, {100, 100});
    Finger(PointerEvent::Type::Move, {130, 100}); // past the drag threshold
    Finger(PointerEvent::Type::Move, {130, 160});
    EXPECT_TRUE(touch->IsDragging());
    Finger(PointerEvent::Type::Up, {130, 160});
    // The order is part of the contract: the press is reported as ended before the drag is.
    EXPECT_EQ(log, (L{"beginPress", "press(true)", "beginDrag", "endPress", "press(false)", "endDrag"}));
    // The move that starts the drag also reports its own movement, so two moves give two entries:
    // 30 pixels from the press, then 60 from the previous sample.
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0], Vec2(30, 0));
    EXPECT_EQ(drags[1], Vec2(0, 60));
    // The world movement counts from where the drag began; screen y grows downwards, world y
    // upwards; 240 world units over 960 pixels.
    ASSERT_EQ(worldDrags.size(), 2u);
    // Zero, because the drag begins at the sample that passed the threshold, (130, 100), and not
    // at the press.
    EXPECT_EQ(worldDrags[0], Vec3{});
    EXPECT_NEAR(worldDrags[1].x, 0.f, 1e-4);
    // 60 pixels × 240 / 960 = 15 world units, negative because the finger moved down.
    EXPECT_NEAR(worldDrags[1].y, -15.f, 1e-4);
    EXPECT_FALSE(touch->IsDragging());
    EXPECT_FALSE(touch->IsPressing());
}

TEST_F(TouchEventHandlerTest, SecondFingerStartsNoDrag) {
    touch->Active();
    Finger(PointerEvent::Type::Down, {100, 100}, 1);
    Finger(PointerEvent::Type::Down, {300, 300}, 2);
    // 60 pixels is well past the threshold, so it is the second finger being down that keeps even
    // the first from starting a drag.
    Finger(PointerEvent::Type::Move, {160, 100}, 1);
    EXPECT_FALSE(touch->IsDragging());
    EXPECT_TRUE(drags.empty());
}

TEST_F(TouchEventHandlerTest, InactiveEndsTheDrag) {
    touch->Active();
    Finger(PointerEvent::Type::Down, {100, 100});
    Finger(PointerEvent::Type::Move, {140, 100});
    // Leaves in the log just what Inactive itself reports.
    log.clear();
    touch->Inactive();
    EXPECT_EQ(log, (L{"endDrag"}));
    EXPECT_FALSE(touch->IsDragging());
    // The finger lifts after the receiver was switched off; a second endDrag here would make
    // listeners finish the same drag twice.
    Finger(PointerEvent::Type::Up, {140, 100});
    EXPECT_EQ(log, (L{"endDrag"})) << "nothing after Inactive";
}

TEST_F(TouchEventHandlerTest, StickAppearsUnderTheFingerAndStaysInItsCircle) {
    touch->Active();
    EXPECT_FALSE(stick->Shown());
    Vec2 start = Px(400, 600);
    Finger(PointerEvent::Type::Down, start);
    // The drag begins with this sample, so the stick is centred at 440 and not at the 400 where
    // the finger landed.
    Finger(PointerEvent::Type::Move, Px(440, 600));
    EXPECT_TRUE(stick->Shown());
    auto* rt = stick->gameObject()->GetComponent<RectTransform>();
    // Where the drag began (the first sample past the threshold).
    EXPECT_NEAR(rt->anchoredPosition.x, 440, 1.5);
    EXPECT_NEAR(rt->anchoredPosition.y, 600, 1.5);
    // 30 right and 40 up from the centre at (440, 600). The picture is 200 wide, so its radius is
    // 100 and the position becomes (0.3, 0.4).
    Finger(PointerEvent::Type::Move, Px(470, 640));
    EXPECT_NEAR(stick->Position().x, 0.3f, 0.02f);
    EXPECT_NEAR(stick->Position().y, 0.4f, 0.02f);
    // 400 units from the centre is four times the radius, so the position is cut back to length 1
    // with its direction kept.
    Finger(PointerEvent::Type::Move, Px(840, 600));
    EXPECT_NEAR(stick->Position().x, 1.f, 1e-3) << "held on the circle";
    EXPECT_NEAR(stick->Position().y, 0.f, 1e-3);
    Finger(PointerEvent::Type::Up, Px(840, 600));
    EXPECT_FALSE(stick->Shown());
    EXPECT_EQ(stick->Position(), Vec2{});
}

// Build adds no child to the picture, so the stick object found here was made by the component
// itself.
TEST_F(TouchEventHandlerTest, StickMadeWhenMissing) {
    GameObject* stickObject = stick->gameObject()->FindChild(OriginalJoystick::STICK_NAME);
    ASSERT_NE(stickObject, nullptr);
    EXPECT_NE(stick->_stick.Get(), nullptr);
    EXPECT_FALSE(stick->_stick->raycastTarget) << "the stick never catches the touch itself";
}

TEST_F(TouchEventHandlerTest, NotificationsStartWithAHandlerThatDoesNothing) {
    // Belongs to no object and has had no listeners added. Each notification already holds one
    // empty handler, so it can be invoked straight away.
    TouchEventHandler fresh;
    EXPECT_EQ(fresh.onPress.Count(), 1u);
    EXPECT_EQ(fresh.onDrag.Count(), 1u);
    EXPECT_EQ(fresh.onDragIn3D.Count(), 1u);
    fresh.onPress.Invoke(true);
    fresh.onDragIn3D.Invoke({1, 2, 3});
}

} // namespace
} // namespace qh::testing
