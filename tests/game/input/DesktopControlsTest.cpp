// Keyboard and gamepad: the axes they give, and the HUD buttons their keys press.
#include "game/input/DesktopControls.h"

#include "app/ScriptedInput.h"

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/input/ButtonPresser.h"
#include "game/ui/UIManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace qh::testing {
namespace {

// One row of the axis table: the keys held together, the raw stick position, and the axes expected
// from both. The text in what names the row when it fails.
struct AxisCase {
    const char* what;
    std::initializer_list<const char*> keys;
    Vec2 stick;
    Vec2 expected;
};

TEST(DesktopAxes, KeysPadAndStick) {
    // About 0.7071, the length of each side of a diagonal whose own length is 1.
    const float d = std::sqrt(0.5f);
    // The result is never longer than 1: a stick at (1, 1) has length 1.414 and is scaled back to
    // (d, d), while (0.3, -0.4) has length 0.5 and passes unchanged. Keys replace the stick
    // instead of adding to it, so Left with a stick at 0.8 gives -1 and not -0.2.
    const AxisCase cases[] = {
        {"nothing", {}, {0, 0}, {0, 0}},
        {"right arrow", {"Right"}, {0, 0}, {1, 0}},
        {"A is left", {"A"}, {0, 0}, {-1, 0}},
        {"W is up", {"W"}, {0, 0}, {0, 1}},
        {"S is down", {"S"}, {0, 0}, {0, -1}},
        {"d-pad left", {"Pad:DPadLeft"}, {0, 0}, {-1, 0}},
        {"d-pad up", {"Pad:DPadUp"}, {0, 0}, {0, 1}},
        {"opposite keys cancel", {"Left", "Right"}, {0, 0}, {0, 0}},
        {"arrow and letter of one side count once", {"Up", "W"}, {0, 0}, {0, 1}},
        {"diagonal as long as a straight move", {"Up", "Right"}, {0, 0}, {d, d}},
        {"stick alone", {}, {0.3f, -0.4f}, {0.3f, -0.4f}},
        {"stick pushed into the corner", {}, {1, 1}, {d, d}},
        {"keys win over the stick", {"Left"}, {0.8f, 0.5f}, {-1, 0}},
        {"a stray letter steers nothing", {"Q"}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        // Keys stay down until released, so without this each row would also hold the keys of the
        // rows before it.
        Input::Reset();
        for (const char* k : c.keys)
            Input::SetKey(k, true);
        Input::SetAxis("PadX", c.stick.x);
        Input::SetAxis("PadY", c.stick.y);
        Vec2 v = DesktopControls::Axes();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5) << c.what;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5) << c.what;
    }
    Input::Reset();
}

TEST(DesktopKeys, SearchAndMenuKeysOnTheFrameTheyGoDown) {
    Input::Reset();
    for (const char* k : {"Return", "Space", "Keypad Enter", "Pad:A"}) {
        Input::SetKey(k, true);
        EXPECT_TRUE(DesktopControls::SearchKeyDown()) << k;
        // Starts a new frame with the key still held; the key counts as going down just in the
        // frame where it was set.
        Input::BeginFrame();
        EXPECT_FALSE(DesktopControls::SearchKeyDown()) << k << " held is not pressed again";
        Input::SetKey(k, false);
    }
    for (const char* k : {"Escape", "Pad:Start"}) {
        Input::SetKey(k, true);
        EXPECT_TRUE(DesktopControls::MenuKeyDown()) << k;
        // The two groups of keys must not overlap, or opening the menu would also press the search
        // button.
        EXPECT_FALSE(DesktopControls::SearchKeyDown()) << k;
        Input::BeginFrame();
        Input::SetKey(k, false);
    }
    Input::Reset();
}

// The booted game at the title: the HUD exists but its bars are hidden.
class DesktopButtonsTest : public GameFixture {
protected:
    // Keys reach the game the way the host feeds them: at the start of a frame.
    std::unique_ptr<ScriptedInput> keys;

    void SetUp() override {
        GameFixture::SetUp();
        keys = std::make_unique<ScriptedInput>();
        // Needs the engine that the base SetUp has just started, hence the order.
        keys->Attach(engine());
        ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::TITLE); }, 5));
        ASSERT_TRUE(RunUntil([] { return !TransitionManager::Instance()->IsFade(); }, 5));
        Input::Reset();
    }
    void TearDown() override {
        // Dropped before the base class takes down the engine it is attached to.
        keys.reset();
        Input::Reset();
        GameFixture::TearDown();
    }
    UIManager* ui() { return UIManager::InstanceOrNull(); }
    // Shows the HUD itself and then both bars, and runs half a second so that they are up before a
    // test presses anything.
    void ShowHud() {
        ui()->Show();
        ui()->ShowHeader();
        ui()->ShowFooter();
        Seconds(0.5);
    }
    // One key press: down for one frame, then up.
    void Press(const std::string& key) {
        // Builds one script entry, for example {"after": 0, "key": "Space"}. The name is pasted in
        // unescaped, so it must not contain a quote or a backslash.
        keys->Add(R"({"after": 0, "key": ")" + key + R"("})");
        // One frame for the key going down and one for it coming up, so that the next Press of the
        // same key is a fresh one.
        Frames(2);
    }
    // Counts every recorded click of that button in the trace so far, not just those since the
    // last call. That is why a second press is expected to give 2.
    size_t Clicks(const std::string& button) {
        size_t n = 0;
        for (auto& e : trace->Named("button"))
            if (e.value("name", "") == button)
                ++n;
        return n;
    }
};

TEST_F(DesktopButtonsTest, KeysPressTheShownButtonsOnly) {
    ASSERT_NE(ui(), nullptr);
    // (Return at the title is the title's own: it presses its focused button.)
    Press("H");
    Press("Escape");
    Press("Pad:X");
    EXPECT_EQ(Clicks(DesktopControls::HINT_BUTTON), 0u) << "hidden bars take no keys";
    EXPECT_EQ(Clicks(DesktopControls::MENU_BUTTON), 0u);
    EXPECT_EQ(Clicks(DesktopControls::ITEM_BUTTON), 0u);

    ShowHud();
    Press("Space");
    EXPECT_EQ(Clicks(DesktopControls::SEARCH_BUTTON), 1u);
    Press("Pad:A");
    EXPECT_EQ(Clicks(DesktopControls::SEARCH_BUTTON), 2u);
    // Pressed last, because the menu it opens covers the search button and would swallow the
    // presses above.
    Press("Escape");
    EXPECT_EQ(Clicks(DesktopControls::MENU_BUTTON), 1u);
}

TEST_F(DesktopButtonsTest, ACoveredButtonTakesNoKey) {
    ShowHud();
    Press("Pad:Start"); // opens the menu over the HUD
    // Makes sure the menu button was really pressed; otherwise the missing search click below
    // would prove nothing.
    ASSERT_EQ(Clicks(DesktopControls::MENU_BUTTON), 1u);
    Frames(2);
    Press("Return");
    EXPECT_EQ(Clicks(DesktopControls::SEARCH_BUTTON), 0u) << "the menu covers the search button";
    // Pressing by name obeys the same rule as the key: the button exists, but something lies over
    // it.
    EXPECT_EQ(ButtonPresser::Press(DesktopControls::SEARCH_BUTTON), ButtonPresser::Result::NotReachable);
}

TEST_F(DesktopButtonsTest, PresserFindsByNameOrPathEnd) {
    EXPECT_EQ(ButtonPresser::Press("NoSuchButton"), ButtonPresser::Result::NotFound);
    // A name with a slash is matched against the end of the object's path, so the parent decides:
    // the search button is found under Footer and not under Header.
    EXPECT_EQ(ButtonPresser::FindAll("Footer/SearchButton").size(), 1u);
    EXPECT_EQ(ButtonPresser::FindAll("Header/SearchButton").size(), 0u);
    EXPECT_GT(ButtonPresser::FindAll("CloseButton").size(), 1u) << "every panel has one";
    EXPECT_EQ(ButtonPresser::Press("SearchButton"), ButtonPresser::Result::NotReachable) << "footer hidden";
    ShowHud();
    auto* button = ButtonPresser::FindAll("SearchButton").front()->GetComponent<Button>();
    // The footer is shown now, so the result changes from NotReachable to NotInteractable: the
    // presser tells a button that cannot be reached from one that is switched off.
    button->SetInteractable(false);
    EXPECT_EQ(ButtonPresser::Press("SearchButton"), ButtonPresser::Result::NotInteractable);
    button->SetInteractable(true);
    EXPECT_EQ(ButtonPresser::Press("SearchButton"), ButtonPresser::Result::Pressed);
}

} // namespace
} // namespace qh::testing
