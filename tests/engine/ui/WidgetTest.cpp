/*
 * Checks toggle groups, sliders, a vertical list, a number field and a scrolling list by building
 * each from plain rectangles and reading back its state. Input arrives through direct calls on the
 * widget or as taps and drags in canvas units, which Px turns into pixels for the event system.
 * Listeners append to vectors, so a test can tell which changes were announced and in what order;
 * starting values are set silently so that these vectors begin empty.
 */
#include "UiTestSupport.h"

#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <string>
#include <vector>

namespace qh {
namespace {

using testing::UiFixture;

class ToggleGroupTest : public UiFixture {
protected:
    GameObject* canvas = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;

    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas", 0);
        group = canvas->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // The toggles stand at y = 0, 400 and 800, each 300 units square, so a tap at (150,
            // 150) hits the middle of the first and (150, 550) the middle of the second.
            GameObject* go = MakeRect("T" + std::to_string(i), canvas, 0, 400.f * i, 300, 300);
            go->AddComponent<Image>();
            auto* t = go->AddComponent<Toggle>();
            GameObject* check = MakeRect("Check", go, 50, 50, 200, 200);
            t->SetGraphic(check->AddComponent<Image>());
            t->SetGroup(group);
            t->onValueChanged.AddListener(
                [this, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
        // The listeners are already attached, so a notifying set would leave an entry in the log
        // before the test starts.
        toggles[0]->SetIsOnWithoutNotify(true);
    }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : toggles)
            out.push_back(t->isOn());
        return out;
    }
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The toggle that loses its place reports before the one that takes it.
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(toggles[0]->graphic()->enabled());
    EXPECT_TRUE(toggles[2]->graphic()->enabled());
}

TEST_F(ToggleGroupTest, TappingTheOneThatIsOnKeepsItOn) {
    Tap(Px(150, 150));
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(log.empty());
    Tap(Px(150, 550));
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // Until now a tap could only move the choice; with this set, a tap on the chosen toggle clears
    // it and the group may have none on.
    group->allowSwitchOff = true;
    Tap(Px(150, 550));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
}

TEST_F(ToggleGroupTest, HoldsWhileThePanelIsHiddenAndSilentSetsStaySilent) {
    canvas->SetActive(false);
    // The silent set still switches the first toggle off, and that change is silent too.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(log.empty());
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"1-", "0+"}));
}

TEST_F(ToggleGroupTest, ADestroyedToggleLeavesTheGroup) {
    Destroy(toggles[1]->gameObject());
    // The frame lets the destruction take effect before the group is counted.
    engine->Frame(1 / 60.f);
    EXPECT_EQ(group->Toggles().size(), 2u);
    // The vector still holds the destroyed toggle's pointer, so States() must not be called from
    // here on; the survivors are asked directly.
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->isOn());
}

class SliderTest : public UiFixture {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;

    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas("Canvas", 0);
        // The track spans x = 100 .. 1100 canvas units.
        GameObject* go = MakeRect("Speed", canvas, 100, 500, 1000, 100);
        go->AddComponent<Image>();
        slider = go->AddComponent<Slider>();
        // The fill has no width of its own: the slider spreads it by moving its right anchor
        // between 0 and 1.
        GameObject* fillGo = MakeRect("Fill", go, 0, 0, 0, 100);
        fill = fillGo->GetComponent<RectTransform>();
        GameObject* handleGo = MakeRect("Handle", go, 0, 0, 40, 100);
        handle = handleGo->GetComponent<RectTransform>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        // The last argument restricts the slider to whole numbers, which the rounding checks below
        // depend on.
        slider->SetRange(25, 175, true);
        slider->SetValueWithoutNotify(175);
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
};

TEST_F(SliderTest, ValueStaysInRangeAndWhole) {
    // 300 is cut to 175, which is the value already set, so no listener is called.
    slider->SetValue(300);
    EXPECT_EQ(slider->value(), 175);
    EXPECT_TRUE(values.empty()) << "no change, no event";
    slider->SetValue(99.6f);
    EXPECT_EQ(slider->value(), 100);
    slider->SetValue(-3);
    EXPECT_EQ(slider->value(), 25);
    EXPECT_EQ(values, (std::vector<float>{100, 25}));
    // At the lowest value, 25, the fraction along the track is (25 - 25) / 150 = 0.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.f);
}

TEST_F(SliderTest, PressAndDragSetTheValueUnderTheFinger) {
    Down(0, Px(600, 550)); // the middle of the track
    EXPECT_EQ(slider->value(), 100);
    MoveTo(0, Px(850, 550));
    EXPECT_EQ(slider->value(), 138); // 25 + 150 * 0.75 = 137.5, rounded to even
    // The finger is far beyond the track's end at 1100, so the fraction stops at 1 and the value
    // at 25 + 150 = 175.
    MoveTo(0, Px(5000, 550));
    Up(0, Px(5000, 550));
    EXPECT_EQ(slider->value(), 175);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.f);
    slider->SetInteractable(false);
    // On a slider that responds, this tap in the middle would give 100.
    Tap(Px(600, 550));
    EXPECT_EQ(slider->value(), 175);
}

TEST_F(UiFixture, VerticalListStacksActiveRowsFromTheTop) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* list = MakeRect("List", canvas, 100, 100, 600, 1000);
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the sums below show: x = 100 + 10, width = 600 -
    // 10 - 20, and the first row's top edge is 30 below the list's top at 1100.
    layout->padding = {10, 20, 30, 40};
    layout->spacing = 5;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(MakeRect("Row", list, 0, 0, 50, 100)->GetComponent<RectTransform>());
    rows[1]->gameObject()->SetActive(false);
    layout->SetLayout();
    Rect r0 = rows[0]->CanvasRect(W, H), r2 = rows[2]->CanvasRect(W, H);
    EXPECT_FLOAT_EQ(r0.x, 110);
    // The rows were made 50 wide; the layout stretches them to the padded width and leaves their
    // height of 100 alone.
    EXPECT_FLOAT_EQ(r0.w, 570);
    EXPECT_FLOAT_EQ(r0.y + r0.h, 1100 - 30);
    EXPECT_FLOAT_EQ(r2.y + r2.h, 1100 - 30 - 100 - 5) << "the inactive row takes no room";
    EXPECT_FLOAT_EQ(layout->ContentHeight(), 30 + 100 + 5 + 100 + 40);

    layout->fitHeightToContent = true;
    // The new flag takes effect at the next layout, which shrinks the list from 1000 to the
    // content height of 275.
    layout->SetLayout();
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->CanvasRect(W, H).h, 275);
}

TEST_F(UiFixture, NumberFieldTakesDigitsOnly) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* go = MakeRect("Amount", canvas, 100, 100, 400, 100);
    go->AddComponent<Image>();
    auto* field = go->AddComponent<InputField>();
    auto* label = MakeRect("Text", go, 0, 0, 400, 100)->AddComponent<Text>();
    field->SetTextComponent(label);
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    Tap(Px(300, 150));
    EXPECT_TRUE(field->isFocused());
    // The letter and the point are dropped one by one while the rest is kept; the leading minus
    // sign is allowed and counts towards the limit.
    field->AppendText("-1a2.3");
    EXPECT_EQ(field->text(), "-123");
    field->AppendText("4");
    EXPECT_EQ(field->text(), "-123") << "limit of four characters";
    field->Backspace();
    // While the field has focus the label shows a trailing underscore as the caret, which is not
    // part of the field's text.
    EXPECT_EQ(label->text, "-12_");

    // This time the digit comes from the keyboard: it is pressed before the frame in which the
    // focused field picks it up. Backspace left three characters, so there is room for it.
    Input::BeginFrame();
    Input::SetKey("7", true);
    engine->Frame(1 / 60.f);
    EXPECT_EQ(field->text(), "-127");
    Input::SetKey("7", false);
    // Losing focus reports the finished text once and takes the caret off the label.
    Tap(Px(1000, 1500)); // elsewhere
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-127"}));
    EXPECT_EQ(label->text, "-127");
}

} // namespace
} // namespace qh

namespace qh {
namespace {

class ScrollListTest : public testing::UiFixture {
protected:
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<GameObject*> rows;
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas("Canvas", 0);
        // A viewport of 500 units showing five of twelve 100-unit rows.
        view = MakeRect("View", canvas, 100, 500, 600, 500);
        view->AddComponent<Image>()->color = Color::Black();
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        content = MakeRect("Content", view, 0, 0, 0, 0);
        auto* rt = content->GetComponent<RectTransform>();
        // Anchored to the viewport's top edge with the pivot at the top, the content takes the
        // viewport's width and grows downwards as rows are added.
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        auto* list = content->AddComponent<VerticalLayoutGroup>();
        list->fitHeightToContent = true;
        for (int i = 0; i < 12; ++i) {
            GameObject* row = MakeRect("Row" + std::to_string(i), content, 0, 0, 0, 100);
            row->AddComponent<Image>()->color = Color::White();
            rows.push_back(row);
        }
        scroll->SetContent(rt);
        // The content starts with no height; this pass stacks the rows and fits it to 12 * 100 =
        // 1200 units, which the scroll range is worked out from.
        canvas->GetComponent<Canvas>()->ApplyLayout();
    }
};

TEST_F(ScrollListTest, RowsOutsideTheViewportAreClippedAndCatchNothing) {
    // 1200 units of rows less the 500 in view.
    EXPECT_FLOAT_EQ(scroll->MaxScroll(), 700);
    Draw();
    // Row 7 lies below the viewport: its pixels stay unpainted and a tap there finds nothing.
    Vec2 below = Px(400, 350);
    // Unscrolled, rows[i] covers y = 900 - 100i to 1000 - 100i, so y = 350 falls on rows[6]. The
    // rows are white, so a missing clip would show here.
    EXPECT_EQ(renderer->PixelAt((int)below.x, (int)below.y), Color::Black());
    GameObject* hit = events->RaycastTop(below);
    // The message is evaluated only when the check fails, and hit is not null then.
    EXPECT_EQ(hit, nullptr) << hit->name();
    EXPECT_EQ(events->RaycastTop(Px(400, 950)), rows[0]);
}

TEST_F(ScrollListTest, DraggingUpScrollsWithinTheList) {
    Down(0, Px(400, 600));
    MoveTo(0, Px(400, 900)); // 300 units up
    Up(0, Px(400, 900));
    EXPECT_NEAR(scroll->ScrollPosition(), 300, 1);
    // The rows are laid out again before the hit test; 300 units up puts rows[3] where rows[0]
    // was.
    view->transform().parent()->gameObject()->GetComponent<Canvas>()->ApplyLayout();
    EXPECT_EQ(events->RaycastTop(Px(400, 950)), rows[3]);
    Down(0, Px(400, 600));
    // A drag of 1300 units, well past the 400 that are left, and one that ends outside the
    // viewport.
    MoveTo(0, Px(400, 1900));
    Up(0, Px(400, 1900));
    EXPECT_FLOAT_EQ(scroll->ScrollPosition(), 700) << "no further than the last row";
    Down(0, Px(400, 900));
    // 800 units down from 700 would give -100, so this meets the lower end of the range.
    MoveTo(0, Px(400, 100));
    Up(0, Px(400, 100));
    EXPECT_FLOAT_EQ(scroll->ScrollPosition(), 0);
    // Fewer rows: the list scrolls back into range.
    scroll->SetScrollPosition(700);
    // The five rows that stay fill the 500-unit viewport exactly, so the range shrinks to 0.
    for (int i = 5; i < 12; ++i)
        rows[i]->SetActive(false);
    view->transform().parent()->gameObject()->GetComponent<Canvas>()->ApplyLayout();
    // Called directly, since no engine frame runs here to bring the old position of 700 back into
    // range.
    scroll->LateUpdate();
    EXPECT_FLOAT_EQ(scroll->ScrollPosition(), 0);
}

} // namespace
} // namespace qh
