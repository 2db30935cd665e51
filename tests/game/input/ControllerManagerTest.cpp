// The controller manager in the booted game, with the shipped controller layout.
#include "game/input/ControllerManager.h"

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/events/EventMaskController.h"
#include "game/input/ControllerSceneBuilder.h"
#include "game/input/VirtualPad.h"
#include "game/save/SaveDataManager.h"
#include "support/GameFixture.h"

namespace qh::testing {
namespace {

using Controller = ControllerManager::Controller;

// Boots the whole game for each test and hands over the controller manager once the title is
// loaded and the opening fade has ended. Tests call the manager directly, send fingers through the
// event system, and judge the screen with Shown and Hidden.
class ControllerManagerTest : public GameFixture {
protected:
    // Borrowed from the running game and looked up again for each test; the fixture does not own
    // it.
    ControllerManager* m = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, so no test has to check for a
        // half-started game or a null manager.
        ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::TITLE); }, 5));
        ASSERT_TRUE(RunUntil([] { return !TransitionManager::Instance()->IsFade(); }, 5));
        m = ControllerManager::InstanceOrNull();
        ASSERT_NE(m, nullptr);
        // Input is shared static state. It is cleared here and again in TearDown, so that a key
        // set by one test, such as a held "Left", cannot steer the next.
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        GameFixture::TearDown();
    }
    // Returns the live settings record by reference, the one that Initialize reads and
    // ChangeController writes.
    ConfigData& config() { return SaveDataManager::Instance()->ConfigData(); }
    // True only once the fade-in is practically finished, because alpha must be above 0.99. Tests
    // therefore run 0.3 s after Active, a little longer than the 0.25 s fade, before asking.
    bool Shown(Controller c) {
        Joystick* j = m->JoystickOf(c);
        CanvasGroup* g = m->CanvasGroupOf(c);
        return j && j->gameObject()->activeInHierarchy() && g && g->blocksRaycasts && g->alpha > 0.99f;
    }
    // Not the opposite of Shown: during a fade-in both are false. It tests activeSelf, so a
    // controller that is invisible merely because its parent is off does not count as hidden.
    bool Hidden(Controller c) {
        Joystick* j = m->JoystickOf(c);
        CanvasGroup* g = m->CanvasGroupOf(c);
        return j && !j->gameObject()->activeSelf() && g && !g->blocksRaycasts && g->alpha == 0.f;
    }
    // The centre in screen pixels, the space pointer events use. Screen y grows downwards, so a
    // finger moved to a smaller y pushes the stick up.
    Vec2 CentreOf(GameObject* go) const {
        SDL_Rect r = go->GetComponent<RectTransform>()->ScreenRect(Screen::width(), Screen::height());
        return {r.x + r.w / 2.f, r.y + r.h / 2.f};
    }
    // Goes straight to the event system without running a frame, so the axes can be read right
    // after the call. The default id makes successive calls one and the same finger.
    void Finger(PointerEvent::Type type, Vec2 p, int id = 1) {
        EventSystem::current()->Process(PointerEvent{type, id, p});
    }
};

TEST_F(ControllerManagerTest, LayoutBindsEveryController) {
    EXPECT_TRUE(ControllerSceneBuilder::LastErrors().empty());
    for (Controller c : {Controller::FixedJoystick, Controller::FloatingJoystick, Controller::VirtualPad}) {
        EXPECT_NE(m->JoystickOf(c), nullptr) << ControllerManager::NameOf(c);
        EXPECT_NE(m->CanvasOf(c), nullptr) << ControllerManager::NameOf(c);
        EXPECT_NE(m->CanvasGroupOf(c), nullptr) << "looked up at Initialize";
        EXPECT_TRUE(Hidden(c)) << "the title starts with every controller hidden";
    }
    EXPECT_EQ(m->JoystickOf(Controller::FloatingJoystick)->kind, JoystickKind::Floating);
    // The pad collects its segments when it first shows.
    m->ChangeController(Controller::VirtualPad);
    m->Active();
    Frames(1);
    EXPECT_EQ(m->_virtualPad->_imageList.size(), 9u);
}

// Each row starts from a known controller, stores a name and initializes again. A name that
// matches nothing, including one that differs only in case such as "virtualpad", leaves the
// current controller alone instead of falling back to the fixed stick.
TEST_F(ControllerManagerTest, StoredNameChoosesTheController) {
    struct Case {
        const char* stored;
        Controller before, after;
    };
    const Case cases[] = {
        {"VirtualPad", Controller::FixedJoystick, Controller::VirtualPad},
        {"FloatingJoystick", Controller::FixedJoystick, Controller::FloatingJoystick},
        {"FixedJoystick", Controller::VirtualPad, Controller::FixedJoystick},
        {"Gamepad", Controller::FixedJoystick, Controller::FixedJoystick},
        {"virtualpad", Controller::FloatingJoystick, Controller::FloatingJoystick},
        {"", Controller::VirtualPad, Controller::VirtualPad},
    };
    for (const auto& c : cases) {
        m->ChangeController(c.before);
        // Must come after ChangeController, which writes its own controller's name into this same
        // record and would overwrite the string under test.
        config().SetControllerType(c.stored);
        m->Initialize();
        EXPECT_EQ(m->CurrentController(), c.after) << '"' << c.stored << '"';
    }
}

TEST_F(ControllerManagerTest, AxesComeFromTheCurrentController) {
    config().SetControllerType("VirtualPad");
    m->Initialize();
    m->Active();
    Seconds(0.3);
    GameObject* pad = m->_virtualPad->gameObject();
    Vec2 c = CentreOf(pad);
    Finger(PointerEvent::Type::Down, c);
    // Only x changes, so the vertical axis can be compared with exactly zero.
    Finger(PointerEvent::Type::Move, {c.x + 60, c.y});
    EXPECT_GT(m->GetHorizontal(), 0.3f);
    EXPECT_EQ(m->GetVertical(), 0.f);
    EXPECT_EQ(m->_virtualPad->CurrentPosition(), VirtualPad::Position::RIGHT);
    // The fixed joystick stays at rest, which shows that the axes above were read from the pad.
    EXPECT_TRUE(m->JoystickOf(Controller::FixedJoystick)->IsDeadZone());
}

// Follows a change made in the settings screen: ChangeController records the choice at once, but
// the new controller appears only when Active is called, and then fades in from alpha 0.
TEST_F(ControllerManagerTest, ChangeShowsOnlyAtTheNextActive) {
    m->Active();
    Seconds(0.3);
    ASSERT_TRUE(Shown(Controller::FixedJoystick));
    m->Inactive(); // the settings screen opens
    m->ChangeController(Controller::FloatingJoystick);
    EXPECT_EQ(config().ControllerType, "FloatingJoystick") << "written into the settings record";
    EXPECT_TRUE(Hidden(Controller::FloatingJoystick));
    EXPECT_TRUE(Hidden(Controller::FixedJoystick));

    m->Active();
    Joystick* floating = m->JoystickOf(Controller::FloatingJoystick);
    CanvasGroup* group = m->CanvasGroupOf(Controller::FloatingJoystick);
    EXPECT_TRUE(floating->gameObject()->activeInHierarchy());
    EXPECT_FALSE(floating->BackgroundShown()) << "the ring waits for a touch";
    // Touches are accepted from the first moment of the fade, while the group is still fully
    // transparent.
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(group->alpha, 0.f);
    // Half of the 0.25 s fade, so a linear alpha should be 0.125 / 0.25 = 0.5. The tolerance of
    // 0.08 equals 0.02 s of fading, a little more than one frame at 60 per second.
    Seconds(0.125);
    EXPECT_NEAR(group->alpha, 0.5f, 0.08f) << "a linear fade over 0.25 s";
    // The total is now 0.275 s, past the end of the fade, so alpha must have stopped at exactly 1.
    Seconds(0.15);
    EXPECT_EQ(group->alpha, 1.f);
    EXPECT_TRUE(Hidden(Controller::FixedJoystick));
}

TEST_F(ControllerManagerTest, ChangeWhileShownNeverLeavesTwoOnScreen) {
    m->Active();
    Seconds(0.3);
    m->ChangeController(Controller::VirtualPad);
    EXPECT_TRUE(Shown(Controller::FixedJoystick)) << "nothing changes on screen yet";
    // The chosen controller is already the pad while the fixed joystick is still on screen.
    // Inactive has to hide the one that is showing; hiding just the chosen one would leave two on
    // screen after the next Active.
    m->Inactive();
    for (Controller c : {Controller::FixedJoystick, Controller::FloatingJoystick, Controller::VirtualPad})
        EXPECT_TRUE(Hidden(c)) << ControllerManager::NameOf(c);
    m->Active();
    Seconds(0.3);
    EXPECT_TRUE(Shown(Controller::VirtualPad));
    EXPECT_TRUE(Hidden(Controller::FixedJoystick));
}

TEST_F(ControllerManagerTest, InactiveZeroesTheAxesAtOnce) {
    m->Active();
    Seconds(0.3);
    Joystick* stick = m->JoystickOf(Controller::FixedJoystick);
    Vec2 c = CentreOf(stick->gameObject());
    Finger(PointerEvent::Type::Down, c);
    Finger(PointerEvent::Type::Move, {c.x, c.y - 70});
    ASSERT_GT(m->GetVertical(), 0.3f);
    // No frame runs between this call and the reads below, so the axes must be zeroed inside
    // Inactive and not on a later update.
    m->Inactive();
    EXPECT_EQ(m->GetHorizontal(), 0.f);
    EXPECT_EQ(m->GetVertical(), 0.f);
    EXPECT_TRUE(Hidden(Controller::FixedJoystick));
    // The finger that is still down does not steer a hidden controller, nor after it shows again.
    Finger(PointerEvent::Type::Move, {c.x, c.y - 90});
    // Showing the controller again does not give the old finger back its hold; without a new Down
    // its moves are ignored.
    m->Active();
    Finger(PointerEvent::Type::Move, {c.x, c.y - 100});
    EXPECT_EQ(m->GetVertical(), 0.f);
}

TEST_F(ControllerManagerTest, InactiveStopsAFadeInThatIsStillRunning) {
    m->Active();
    Seconds(0.1);
    m->Inactive();
    // Long enough for the interrupted fade to have reached its end. Had it kept running, alpha
    // would no longer be 0 and Hidden would fail.
    Seconds(0.3);
    EXPECT_TRUE(Hidden(Controller::FixedJoystick));
}

TEST_F(ControllerManagerTest, KeyboardSteersOnlyWhileAControllerIsShown) {
    Input::SetKey("Right", true);
    EXPECT_EQ(m->GetHorizontal(), 0.f);
    m->Active();
    // Read without waiting for the fade: keys count as soon as Active returns.
    EXPECT_EQ(m->GetHorizontal(), 1.f);
    m->Inactive();
    EXPECT_EQ(m->GetHorizontal(), 0.f);
}

TEST_F(ControllerManagerTest, TouchWinsOverKeys) {
    m->Active();
    Seconds(0.3);
    Input::SetKey("Left", true);
    Joystick* stick = m->JoystickOf(Controller::FixedJoystick);
    Vec2 c = CentreOf(stick->gameObject());
    // The press alone steers, since it lands right of the centre. The held "Left" key would give
    // -1, so a positive value proves that the touch replaced it.
    Finger(PointerEvent::Type::Down, {c.x + 60, c.y});
    EXPECT_GT(m->GetHorizontal(), 0.f);
    Finger(PointerEvent::Type::Up, {c.x + 60, c.y});
    // The key was held all along, so it takes over at once when the finger lifts.
    EXPECT_EQ(m->GetHorizontal(), -1.f);
}

TEST_F(ControllerManagerTest, PositionWithoutBannerSitsOnTheMaskBar) {
    EventMaskController* mask = EventMaskController::Find();
    ASSERT_NE(mask, nullptr);
    // Read before the call, because this joystick is expected to keep its position, whatever that
    // is.
    Vec2 floatingBefore = m->_floatingJoystick->gameObject()->GetComponent<RectTransform>()->anchoredPosition;
    m->InitializePosition();
    float expected = mask->Height() + ControllerManager::MARGIN;
    EXPECT_EQ(m->_fixedJoystick->gameObject()->GetComponent<RectTransform>()->anchoredPosition,
              Vec2(0, expected));
    EXPECT_EQ(m->_virtualPad->gameObject()->GetComponent<RectTransform>()->anchoredPosition,
              Vec2(0, expected));
    EXPECT_EQ(m->_floatingJoystick->gameObject()->GetComponent<RectTransform>()->anchoredPosition,
              floatingBefore)
        << "the floating joystick is left where it is";
}

// ControllerOffset needs no running game, so this is a plain TEST without the fixture.
TEST(ControllerOffset, BannerInCanvasUnitsOrTheMaskBar) {
    struct Case {
        float banner, reference;
        int screen;
        float mask, expected;
    };
    // A banner is converted from pixels to canvas units and the bar's height is then ignored: in
    // the last row 100 × 1920 / 960 + 10 = 210, and the 160 plays no part. With neither banner nor
    // bar just the margin of 10 remains.
    const Case cases[] = {
        {150, 1920, 2400, 160, 130}, // 150 × 1920 / 2400 + 10
        {0, 1920, 2400, 160, 170},   // no banner: the bar's height + 10
        {0, 1920, 2400, 0, 10},
        {100, 1920, 960, 160, 210},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ControllerManager::ControllerOffset(c.banner, c.reference, c.screen, c.mask),
                        c.expected)
            << c.banner << " px banner on " << c.screen;
}

} // namespace
} // namespace qh::testing
