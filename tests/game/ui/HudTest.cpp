/*
 * Drives the HUD of the booted game through taps and direct calls, then checks both what is shown
 * and what is recorded. Taps go straight into the event system and are handled before Tap returns,
 * so a test can look at panels and trace lines at once; only fades and deferred destruction need
 * frames to pass. Item and gold tests compare the widgets with the save record, and the panel
 * tests follow the footer, the on-screen controller and the trace. A separate table of numbers
 * checks the bar offset as a pure calculation.
 */
#include "HudFixture.h"

#include "engine/ui/Text.h"
#include "game/events/EventMaskController.h"
#include "game/ui/UISceneBuilder.h"

#include <string>
#include <vector>

namespace qh {
namespace {

using testing::HudFixture;

// Reads the controller's own list of rows, not the scene, so it is compared with LiveChildren
// where the two could drift apart.
std::vector<std::string> RowNames(ItemController* items) {
    std::vector<std::string> out;
    for (GameObject* row : items->ItemNodeList())
        out.push_back(ItemController::RowName(row));
    return out;
}

// The rows really under the list container once destroyed ones are gone.
size_t LiveChildren(GameObject* go) {
    size_t n = 0;
    // A destroyed row stays among the children until the frame ends. Without the check, two
    // rebuilds of three items in one frame would count at least six rows instead of three.
    for (Transform* t : go->transform().children())
        if (!t->gameObject()->IsBeingDestroyed())
            ++n;
    return n;
}

class HudTest : public HudFixture {};

TEST_F(HudTest, LayoutBuildsWithoutMistakesAndBootHidesTheBars) {
    // ADD_FAILURE does not stop the test, so one run lists every layout error.
    for (auto& e : UISceneBuilder::LastErrors())
        ADD_FAILURE() << e;
    // An ASSERT, because the next line dereferences the canvas.
    ASSERT_NE(ui()->systemCanvas(), nullptr);
    EXPECT_FALSE(ui()->systemCanvas()->activeSelf());
    ASSERT_NE(ui()->header(), nullptr);
    ASSERT_NE(ui()->footer(), nullptr);
    EXPECT_NE(ui()->headerCanvasGroup(), nullptr);
    EXPECT_NE(items()->itemCanvas(), nullptr);
    EXPECT_NE(items()->itemPanel(), nullptr);
    EXPECT_NE(menu()->menuPanel(), nullptr);
    EXPECT_NE(config()->configPanel(), nullptr);
    EXPECT_TRUE(config()->IsInitialized());
    EXPECT_NE(ui()->EventMaskController(), nullptr);
    EXPECT_NE(EventSystem::current(), nullptr);
}

TEST_F(HudTest, ItemListFollowsTheRecord) {
    progress().ItemData = {"宿のカギ", "スイカ"};
    // The record was assigned directly, behind the controller's back, so the rows have to be
    // rebuilt from it. RemoveItem and AddItem below update rows and record together.
    items()->InitializeItem();
    EXPECT_EQ(RowNames(items()), (std::vector<std::string>{"宿のカギ", "スイカ"}));

    items()->RemoveItem("宿のカギ");
    EXPECT_EQ(RowNames(items()), (std::vector<std::string>{"スイカ"}));
    EXPECT_EQ(progress().ItemData, (std::vector<std::string>{"スイカ"}));

    items()->AddItem("ハシゴ");
    EXPECT_EQ(RowNames(items()), (std::vector<std::string>{"スイカ", "ハシゴ"}));
    EXPECT_EQ(progress().ItemData, (std::vector<std::string>{"スイカ", "ハシゴ"}));
    // Lets the removed row really go before the container is counted.
    Frames(1);
    EXPECT_EQ(LiveChildren(items()->_itemNodes.Get()), 2u);
}

TEST_F(HudTest, RebuildingTwiceNeverDuplicatesRows) {
    progress().ItemData = {"アユ", "スイカ", "アユ"};
    items()->InitializeItem();
    items()->InitializeItem(); // same frame: the old rows are only marked yet
    EXPECT_EQ(RowNames(items()), (std::vector<std::string>{"アユ", "スイカ", "アユ"}));
    EXPECT_EQ(LiveChildren(items()->_itemNodes.Get()), 3u);
    Frames(1);
    items()->InitializeItem();
    Frames(1);
    EXPECT_EQ(LiveChildren(items()->_itemNodes.Get()), 3u);
    // Duplicates: the first one goes, row i still shows item i.
    items()->RemoveItem("アユ");
    // Of アユ, スイカ, アユ only the leading アユ is dropped, which leaves スイカ, アユ. Removing by name alone
    // would have taken both, and taking the last would have left アユ, スイカ.
    EXPECT_EQ(RowNames(items()), (std::vector<std::string>{"スイカ", "アユ"}));
    EXPECT_EQ(progress().ItemData, (std::vector<std::string>{"スイカ", "アユ"}));
}

TEST_F(HudTest, RemovingAnItemNotHeldChangesNothing) {
    progress().ItemData = {"スイカ"};
    items()->InitializeItem();
    items()->RemoveItem("オノ");
    EXPECT_EQ(RowNames(items()), (std::vector<std::string>{"スイカ"}));
    EXPECT_EQ(progress().ItemData, (std::vector<std::string>{"スイカ"}));
}

TEST_F(HudTest, GoldLabelShowsTheRecord) {
    progress().HaveGold = 0;
    // 0 + 120 - 20 = 100, and the label has to follow without a separate refresh.
    items()->IncrementGold(120);
    items()->DecrementGold(20);
    EXPECT_EQ(progress().HaveGold, 100);
    EXPECT_EQ(items()->_haveGoldText->text, "100");
}

TEST_F(HudTest, SearchWithoutANearbyEventDoesNothing) {
    StartPlay();
    // Counted after StartPlay, so that lines traced by the boot and the start of play stay out of
    // the comparison.
    size_t before = trace->events.size();
    TapObject("SystemCanvas/SafeAreaPanel/Footer/SearchButton");
    auto buttons = trace->Named("button");
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons.back()["name"], "SearchButton");
    // Only the button's own trace line: no dialogue, no sound, no scene change.
    EXPECT_EQ(trace->events.size(), before + 1);
}

TEST_F(HudTest, MenuThenSettingsKeepsTheMenuOpenUntilItCloses) {
    StartPlay();
    ASSERT_TRUE(FooterShown());
    TapObject("SystemCanvas/SafeAreaPanel/Header/MenuButton");
    EXPECT_TRUE(menu()->IsShown());
    // Hiding is immediate: FooterHidden wants an alpha of exactly 0 and no frame has run since the
    // tap. Showing fades in, which is why the checks for a visible footer come after some time.
    EXPECT_TRUE(FooterHidden());
    EXPECT_FALSE(ControllerShown());
    TapObject("MenuCanvas/MenuPanel/Buttons/GameSettingButton");
    EXPECT_TRUE(config()->configPanel()->activeInHierarchy());
    TapObject("ConfigCanvas/ConfigPanel/CloseButton");
    EXPECT_FALSE(config()->configCanvas()->activeSelf());
    EXPECT_TRUE(menu()->IsShown());
    EXPECT_TRUE(FooterHidden());
    // Longer than the 0.3 that is enough for the footer to return further down, so a fade wrongly
    // started by closing the settings would be visible by now.
    Seconds(0.5);
    EXPECT_TRUE(FooterHidden()) << "closing the settings does not bring the footer back";
    EXPECT_FALSE(ControllerShown());
    TapObject("MenuCanvas/MenuPanel/CloseButton");
    EXPECT_FALSE(menu()->IsShown());
    Seconds(0.3);
    EXPECT_TRUE(FooterShown());
    EXPECT_TRUE(ControllerShown());

    std::vector<std::pair<std::string, bool>> panels;
    for (auto& e : trace->Named("ui_panel"))
        panels.emplace_back(e["name"], e["shown"]);
    // The settings open and close inside the menu's own pair, and no panel is traced a second time
    // when control returns to the menu.
    EXPECT_EQ(panels,
              (std::vector<std::pair<std::string, bool>>{
                  {"MenuPanel", true}, {"ConfigPanel", true}, {"ConfigPanel", false}, {"MenuPanel", false}}));
    // One high sound for each opening and one low sound for each closing, in the order of the
    // taps.
    EXPECT_EQ(trace->Strings("se", "name"), (std::vector<std::string>{"system_pi_high", "system_pi_high",
                                                                      "system_pi_low", "system_pi_low"}));
}

TEST_F(HudTest, ItemPanelIsModalOverPlay) {
    StartPlay();
    TapObject("SystemCanvas/SafeAreaPanel/Footer/ItemButton");
    EXPECT_TRUE(items()->itemPanel()->activeInHierarchy());
    EXPECT_TRUE(FooterHidden());
    EXPECT_FALSE(ControllerShown());
    // The dimmed backdrop takes taps meant for the HUD underneath.
    TapObject("SystemCanvas/SafeAreaPanel/Header/MenuButton");
    EXPECT_FALSE(menu()->IsShown());
    TapObject("ItemCanvas/ItemPanel/CloseButton");
    EXPECT_FALSE(items()->itemCanvas()->activeSelf());
    Seconds(0.3);
    EXPECT_TRUE(FooterShown());
}

TEST_F(HudTest, HiddenBarsIgnoreTapsAndAHideStopsAFadeIn) {
    StartPlay();
    ui()->HideHeader();
    // The hidden button still has its rectangle, so the tap lands exactly where it would be.
    TapObject("SystemCanvas/SafeAreaPanel/Header/MenuButton");
    EXPECT_FALSE(menu()->IsShown());
    ui()->ShowHeader();
    // Gets the fade under way, so that the hide has something to stop. Had it gone on, the alpha
    // would be above 0 after the wait.
    Frames(2);
    ui()->HideHeader();
    Seconds(0.5);
    EXPECT_EQ(ui()->headerCanvasGroup()->alpha, 0.f);
    // Turning touches off first must not keep ShowHeader from fading the bar in fully.
    ui()->UnactivateHeader();
    ui()->ShowHeader();
    Seconds(0.5);
    ui()->UnactivateHeader();
    EXPECT_FLOAT_EQ(ui()->headerCanvasGroup()->alpha, 1.f);
    TapObject("SystemCanvas/SafeAreaPanel/Header/MenuButton");
    EXPECT_FALSE(menu()->IsShown()) << "visible but not catching touches";
    ui()->ActivateHeader();
    TapObject("SystemCanvas/SafeAreaPanel/Header/MenuButton");
    EXPECT_TRUE(menu()->IsShown());
}

TEST_F(HudTest, ResetHidesBarsAndMenu) {
    StartPlay();
    // Closing the menu by its button brings the footer back, so Reset is tried with the menu open:
    // it has to close the menu and still leave the footer hidden.
    menu()->PushMenuOpenButton();
    ui()->Reset();
    EXPECT_FALSE(menu()->IsShown());
    EXPECT_TRUE(FooterHidden());
    EXPECT_EQ(ui()->headerCanvasGroup()->alpha, 0.f);
}

// The banner is measured in screen pixels, while the mask height and the wanted offset are in
// canvas units.
struct OffsetCase {
    const char* name;
    float bannerPixels;
    int screenHeight;
    float maskHeight;
    float wantY;
};

// Found by GoogleTest through the argument's namespace, so it has to stay beside OffsetCase. It
// prints the case's name instead of raw bytes.
void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << c.name;
}

class BarOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(BarOffsets, LiftTheFooterOverTheBannerOrTheMask) {
    const OffsetCase& c = GetParam();
    // 1920 is the canvas height used to turn banner pixels into canvas units: pixels * 1920 /
    // screen height, plus a gap of 10.
    EXPECT_FLOAT_EQ(UIManager::BarOffset(c.bannerPixels, 1920, c.screenHeight, c.maskHeight), c.wantY);
}

// 150 * 1920 / 2400 = 120, plus 10 is 130: a banner replaces the mask even when the mask is
// taller. 100 * 1920 / 960 = 200 gives 210. Without a banner the mask counts, 160 + 10 = 170, and
// with neither only the gap is left.
INSTANTIATE_TEST_SUITE_P(Cases, BarOffsets,
                         ::testing::Values(OffsetCase{"Banner150On2400", 150, 2400, 160, 130},
                                           OffsetCase{"Banner100On960", 100, 960, 160, 210},
                                           OffsetCase{"NoBannerSitsOnTheMask", 0, 2400, 160, 170},
                                           OffsetCase{"NoBannerNoMask", 0, 960, 0, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, WithoutABannerTheFooterSitsOnTheEventMask) {
    ASSERT_NE(ui()->EventMaskController(), nullptr);
    EXPECT_FLOAT_EQ(ui()->EventMaskHeight(), 160);
    // Moves the footer away first, so the 170 below can only come from InitializePosition.
    ui()->footer()->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
    ui()->InitializePosition();
    EXPECT_EQ(ui()->footer()->GetComponent<RectTransform>()->anchoredPosition, (Vec2{0, 170}));
}

} // namespace
} // namespace qh
