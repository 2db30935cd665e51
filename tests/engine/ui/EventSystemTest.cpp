/*
 * Sends pointer events into small canvas trees and checks which object receives them and in what
 * order. The tests build canvases and rectangles with the UiFixture helpers, put a Button or a
 * PadProbe on them, and then press, move and release fingers at points given through Px. Buttons
 * count clicks in the test's local variables, and probes keep a log of their calls. One test
 * queues its events in Input and runs an engine frame instead, to cover that route as well.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace qh {
namespace {

using testing::UiFixture;

// Records what a joystick-like component receives.
class PadProbe : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Each entry joins the call and the finger's id, such as "drag3", so one comparison checks
    // both the order and the routing.
    std::vector<std::string> log;
    Vec2 lastDelta;
    void OnPointerDown(PointerEventData& e) override { log.push_back("down" + std::to_string(e.pointerId)); }
    void OnPointerUp(PointerEventData& e) override { log.push_back("up" + std::to_string(e.pointerId)); }
    void OnBeginDrag(PointerEventData& e) override { log.push_back("begin" + std::to_string(e.pointerId)); }
    void OnDrag(PointerEventData& e) override {
        log.push_back("drag" + std::to_string(e.pointerId));
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData& e) override { log.push_back("end" + std::to_string(e.pointerId)); }
};

class EventSystemTest : public UiFixture {
protected:
    // The listener keeps the clicks pointer, so the counter must outlive the taps. The Image gives
    // the button a graphic that can catch touches; the button also takes it as its target graphic
    // without being told.
    Button* MakeButton(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                       int* clicks) {
        GameObject* go = MakeRect(name, parent, x, y, w, h);
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(EventSystemTest, TapClicksAndReleaseElsewhereDoesNot) {
    int clicks = 0;
    GameObject* canvas = MakeCanvas("Canvas", 0);
    MakeButton("Ok", canvas, 100, 100, 400, 200, &clicks);

    // The button covers x 100 to 500 and y 100 to 300, so this is its centre.
    Tap(Px(300, 200));
    EXPECT_EQ(clicks, 1);

    // The press lands on the button and the release does not. A click needs both.
    Down(0, Px(300, 200));
    Up(0, Px(900, 1200));
    EXPECT_EQ(clicks, 1) << "released away from the button";

    Tap(Px(700, 200));
    EXPECT_EQ(clicks, 1) << "tap beside the button";
}

TEST_F(EventSystemTest, LabelWithoutRaycastPassesTheTapToItsButton) {
    int clicks = 0;
    GameObject* canvas = MakeCanvas("Canvas", 0);
    Button* b = MakeButton("Ok", canvas, 100, 100, 400, 200, &clicks);
    GameObject* label = MakeRect("Label", b->gameObject(), 0, 0, 400, 200);
    label->AddComponent<Text>()->text = "OK";
    // A child graphic that catches touches also passes them up to the button.
    GameObject* icon = MakeRect("Icon", b->gameObject(), 10, 10, 50, 50);
    icon->AddComponent<Image>();

    // The first tap falls on the label, which covers the whole button but catches no touches. The
    // second falls on the icon, at 110 to 160 on both axes; the icon does catch it, and the click
    // still goes to the button above it in the tree.
    Tap(Px(300, 200));
    Tap(Px(130, 130));
    EXPECT_EQ(clicks, 2);
}

struct RoutingCase {
    const char* name;
    int topSortOrder;     // sort order of the overlay canvas (the base canvas has 0)
    bool overlayBlocks;   // the overlay's canvas group lets touches through when false
    bool overlayInteract; // interactable of the overlay's canvas group
    int wantBaseClicks;
    int wantOverlayClicks;
};

void PrintTo(const RoutingCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerRouting : public EventSystemTest, public ::testing::WithParamInterface<RoutingCase> {};

// Both buttons cover the same rectangle, so a single tap shows which canvas wins. The higher sort
// order decides first. An overlay that lets touches through leaves them to the base whether it is
// interactable or not, while one that blocks but is not interactable gives neither button a click.
TEST_P(PointerRouting, GoesToTheTopMostGraphicThatCatchesTouches) {
    const RoutingCase& c = GetParam();
    int base = 0, overlay = 0;
    GameObject* baseCanvas = MakeCanvas("Base", 0);
    MakeButton("BaseButton", baseCanvas, 100, 100, 400, 200, &base);
    GameObject* top = MakeCanvas("Overlay", c.topSortOrder);
    auto* group = top->AddComponent<CanvasGroup>();
    group->blocksRaycasts = c.overlayBlocks;
    group->interactable = c.overlayInteract;
    MakeButton("OverlayButton", top, 100, 100, 400, 200, &overlay);

    Tap(Px(300, 200));
    EXPECT_EQ(base, c.wantBaseClicks);
    EXPECT_EQ(overlay, c.wantOverlayClicks);
}

INSTANTIATE_TEST_SUITE_P(Groups, PointerRouting,
                         ::testing::Values(RoutingCase{"OverlayOnTop", 5, true, true, 0, 1},
                                           RoutingCase{"OverlayBelowByOrder", -5, true, true, 1, 0},
                                           RoutingCase{"OverlayLetsTouchesThrough", 5, false, true, 1, 0},
                                           // Not interactable but still blocking: the touch is swallowed.
                                           RoutingCase{"OverlayDisabledButBlocking", 5, true, false, 0, 0},
                                           RoutingCase{"OverlayDisabledAndThrough", 5, false, false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, LaterSiblingIsOnTopAndNestedGroupsCombine) {
    int first = 0, second = 0;
    GameObject* canvas = MakeCanvas("Canvas", 0);
    MakeButton("First", canvas, 100, 100, 400, 200, &first);
    Button* b2 = MakeButton("Second", canvas, 100, 100, 400, 200, &second);
    // The two buttons overlap completely on one canvas, so only the order of creation puts the
    // second on top.
    Tap(Px(300, 200));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);

    // A group on the canvas that lets touches through applies to every child below it.
    canvas->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(Px(300, 200));
    // The sum still holds the first tap only, so neither child received this one.
    EXPECT_EQ(first + second, 1);

    canvas->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    // With the group blocking again and the upper button hidden, the tap must reach the one
    // beneath it.
    b2->gameObject()->SetActive(false);
    Tap(Px(300, 200));
    EXPECT_EQ(first, 1) << "an inactive object catches nothing";
}

TEST_F(EventSystemTest, ButtonNotInteractableIgnoresTaps) {
    int clicks = 0;
    GameObject* canvas = MakeCanvas("Canvas", 0);
    Button* b = MakeButton("Ok", canvas, 100, 100, 400, 200, &clicks);
    b->SetInteractable(false);
    Tap(Px(300, 200));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->CurrentState(), Selectable::State::Disabled);
    b->SetInteractable(true);
    // Down and Up are sent apart so that the pressed state can be seen before the release.
    Down(0, Px(300, 200));
    EXPECT_EQ(b->CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(b->targetGraphic()->tint, b->pressedColor);
    // The finger is still down but outside the button, so the pressed look must go before the
    // release. The later release then causes no click.
    MoveTo(0, Px(900, 900));
    EXPECT_EQ(b->CurrentState(), Selectable::State::Normal) << "finger slid off";
    Up(0, Px(900, 900));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DragHandlerGetsTheWholeGestureAfterTheThreshold) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* pad = MakeRect("Pad", canvas, 0, 0, 640, 640);
    // A fully transparent image still catches touches, so an invisible pad can be used.
    pad->AddComponent<Image>()->color = Color::Clear();
    auto* probe = pad->AddComponent<PadProbe>();

    Down(3, Px(300, 300));
    // The first move stays under the threshold and causes no call. The second is 20 px from the
    // press and brings both the begin and the first drag. The third adds another drag.
    MoveTo(3, Px(300, 300) + Vec2{4, 0}); // below the 10 px threshold
    MoveTo(3, Px(300, 300) + Vec2{20, 0});
    MoveTo(3, Px(300, 300) + Vec2{25, -5});
    Up(3, Px(300, 300) + Vec2{25, -5});
    // The release is reported before the end of the drag, so a handler must expect OnPointerUp
    // while its drag is still open.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down3", "begin3", "drag3", "drag3", "up3", "end3"}));
    // The delta runs from the previous move, (25, -5) - (20, 0), and not from the press.
    EXPECT_EQ(probe->lastDelta, (Vec2{5, -5}));
}

TEST_F(EventSystemTest, FingersAreRoutedIndependently) {
    int a = 0, b = 0;
    GameObject* canvas = MakeCanvas("Canvas", 0);
    MakeButton("A", canvas, 0, 0, 400, 400, &a);
    MakeButton("B", canvas, 800, 0, 400, 400, &b);
    // Both fingers are down at once. Lifting the first must click A alone and leave the press on B
    // alive for its own release.
    Down(1, Px(200, 200));
    Down(2, Px(1000, 200));
    Up(1, Px(200, 200));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    Up(2, Px(1000, 200));
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, DisablingReleasesHeldPointersAndStopsInput) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* pad = MakeRect("Pad", canvas, 0, 0, 640, 640);
    pad->AddComponent<Image>();
    auto* probe = pad->AddComponent<PadProbe>();
    Down(0, Px(300, 300));
    MoveTo(0, Px(300, 300) + Vec2{30, 0});
    // Switching off in the middle of a drag must deliver the up and the end at once, although no
    // release was sent. Otherwise the pad would still believe it was held.
    events->SetEnabled(false);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down0", "begin0", "drag0", "up0", "end0"}));
    probe->log.clear();
    Tap(Px(300, 300));
    EXPECT_TRUE(probe->log.empty());
    events->SetEnabled(true);
    // A fresh tap gives only down and up, which shows that nothing of the broken-off drag is left.
    Tap(Px(300, 300));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down0", "up0"}));
}

TEST_F(EventSystemTest, FrameInputReachesButtonsThroughTheEngineHook) {
    int clicks = 0;
    GameObject* canvas = MakeCanvas("Canvas", 0);
    MakeButton("Ok", canvas, 100, 100, 400, 200, &clicks);
    // Both events are queued before one frame, so a tap that begins and ends within a single frame
    // must still count as a click. Nothing here calls the event system directly.
    Input::BeginFrame();
    Input::PushPointer({PointerEvent::Type::Down, 0, Px(300, 200)});
    Input::PushPointer({PointerEvent::Type::Up, 0, Px(300, 200)});
    engine->Frame(1 / 60.f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonDestroyedByItsOwnClickIsSafe) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* go = MakeRect("Close", canvas, 100, 100, 400, 200);
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    int clicks = 0;
    // The listener destroys its own button and switches the event system off while the click is
    // still being delivered. Tap has to return normally after that, and the test does not touch go
    // or b again.
    b->onClick.AddListener([&] {
        ++clicks;
        Destroy(go);
        events->SetEnabled(false);
    });
    Tap(Px(300, 200));
    EXPECT_EQ(clicks, 1);
    // Input must be on again here, or the second tap would prove nothing about the destroyed
    // object.
    events->SetEnabled(true);
    Tap(Px(300, 200));
    EXPECT_EQ(clicks, 1) << "a destroyed object catches nothing";
}

} // namespace
} // namespace qh
