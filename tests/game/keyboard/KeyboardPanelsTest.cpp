// The HUD's panels worked with the keyboard alone and with the gamepad alone, through real input
// (scripted key lines, as a demo plays them): each panel opens from its key, its focus starts on
// the natural default, walks only over widgets a finger could tap, presses, steps, and closes.
#include "../stage/StageFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/audio/AudioManager.h"
#include "game/input/ControllerManager.h"
#include "game/input/KeyboardFocus.h"
#include "support/SavedFile.h"

#include <set>

namespace qh::stage_testing {
namespace {

// The keys of one way of playing.
struct Keys {
    const char* name;
    // The kKeyboard, kWasd and kPad tables fill these by position, so a new role needs its key at
    // the same place in all three. On the keyboard close and menu are both Escape, which opens the
    // menu and also shuts it; on the gamepad they are B and Start.
    const char *press, *close, *menu, *items, *hint, *up, *down, *left, *right;
};
const Keys kKeyboard{"keyboard", "Return", "Escape", "Escape", "I", "H", "Up", "Down", "Left", "Right"};
const Keys kWasd{"keyboard, WASD and Space", "Space", "Escape", "Escape", "Tab", "H", "W", "S", "A", "D"};
const Keys kPad{"gamepad", "Pad:A", "Pad:B", "Pad:Start", "Pad:X", "Pad:Y",
                "Pad:DPadUp", "Pad:DPadDown", "Pad:DPadLeft", "Pad:DPadRight"};

// GoogleTest finds this by argument lookup and names the way of playing in a failure, instead of
// dumping the struct's bytes.
void PrintTo(const Keys& k, std::ostream* os) { *os << k.name; }

class KeyboardPanels : public StageFixture, public ::testing::WithParamInterface<Keys> {
protected:
    const Keys& keys() const { return GetParam(); }
    // Sends the key as a one-line script, such as {"after": 0, "key": "Up"}, then gives the game
    // two frames to act on it before looking at the focus. Because the check sits here, each key
    // pressed through this helper also tests that the focus did not land on something out of
    // reach.
    void Key(const char* key) {
        Play(std::string(R"({"after": 0, "key": ")") + key + R"("})");
        Frames(2);
        ExpectFocusReachable(key);
    }
    void Keys_(std::initializer_list<const char*> seq) {
        for (const char* k : seq)
            Key(k);
    }
    static std::string FocusName() {
        Selectable* s = KeyboardFocus::Current()->Focused();
        return s ? s->gameObject()->name() : std::string();
    }
    // Adds the parent's name because several panels have a "CloseButton": "ItemPanel/CloseButton"
    // and "ConfirmationDialog/CloseButton" must not be taken for each other. Empty when nothing
    // has the focus.
    static std::string FocusPath() {
        Selectable* s = KeyboardFocus::Current()->Focused();
        if (!s)
            return {};
        Transform* parent = s->gameObject()->transform().parent();
        return (parent ? parent->gameObject()->name() + "/" : std::string()) + s->gameObject()->name();
    }
    // Wherever the focus is, a tap at its centre would reach it: never hidden, covered or off.
    void ExpectFocusReachable(const char* after) {
        Selectable* s = KeyboardFocus::Current()->Focused();
        // No focus is a valid state, as when walking about, so it passes here; a test that needs a
        // focus has to check its name as well.
        if (!s)
            return;
        GameObject* go = s->gameObject();
        EXPECT_TRUE(go->activeInHierarchy()) << go->name() << " after " << after;
        EXPECT_TRUE(s->IsInteractable()) << go->name() << " after " << after;
        SDL_Rect r = go->GetComponent<RectTransform>()->ScreenRect(Screen::width(), Screen::height());
        GameObject* hit = EventSystem::current()->RaycastTop({r.x + r.w / 2.f, r.y + r.h / 2.f});
        bool under = false;
        // The ray may hit a child drawn on top of the widget, so the search climbs from the hit
        // object through its parents until it meets the focused one. A hit on nothing, or on an
        // object outside the widget, leaves under false.
        for (GameObject* g = hit; g && !under;
             g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
            under = g == go;
        EXPECT_TRUE(under) << go->name() << " is covered (after " << after << ")";
    }
    // Searches the trace from the newest event back, so the panel's latest showing or hiding
    // decides. A panel that has not appeared in the trace counts as hidden.
    bool PanelShown(const std::string& panel) const {
        for (auto it = trace->events.rbegin(); it != trace->events.rend(); ++it)
            if ((*it)["event"] == "ui_panel" && (*it)["name"] == panel)
                return (*it)["shown"].get<bool>();
        return false;
    }
    ConfigData SavedConfig() const { return qh::testing::ReadSaveFile().ConfigData; }
    // Walks the focus every way a few times; every stop is checked by Key.
    std::set<std::string> WalkAround() {
        // Starts with the present focus, or the default widget would be missing from the set if no
        // key happened to lead back to it.
        std::set<std::string> seen{FocusPath()};
        // Six steps down are enough to pass the menu's six rows from the first; the rest tries the
        // other directions and goes back up. That is 16 keys, so at most 17 different stops.
        for (const char* k : {keys().down, keys().down, keys().down, keys().down, keys().down, keys().down,
                              keys().right, keys().up, keys().left, keys().up, keys().up, keys().up,
                              keys().up, keys().up, keys().right, keys().right}) {
            Key(k);
            seen.insert(FocusPath());
        }
        return seen;
    }
};

TEST_P(KeyboardPanels, WalkingAboutTheFocusIsOnlyOnTheHud) {
    // No panel: the arrows steer the hero and nothing has the focus.
    Key(keys().down);
    EXPECT_EQ(KeyboardFocus::Current()->Focused(), nullptr);
    EXPECT_FALSE(KeyboardFocus::Current()->FrameShown());
}

TEST_P(KeyboardPanels, MenuOpensFocusedOnItsFirstRowWalksItAndCloses) {
    Key(keys().menu);
    ASSERT_TRUE(PanelShown("MenuPanel"));
    EXPECT_EQ(FocusName(), "GameSettingButton");
    EXPECT_TRUE(KeyboardFocus::Current()->FrameShown());
    std::set<std::string> seen = WalkAround();
    for (const char* row : {"GameSettingButton", "ReviewButton", "ContactUsButton", "PrivacyPolicyButton",
                            "TitleButton", "CloseButton"})
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                                [&](const std::string& p) { return p.ends_with(row); }))
            << row << " never reached";
    // None of the menu's own rows contains "MenuButton", so a match means that the focus slipped
    // through to the HUD.
    for (const std::string& p : seen)
        EXPECT_EQ(p.find("MenuButton"), std::string::npos) << "the HUD behind the menu: " << p;
    Key(keys().close);
    EXPECT_FALSE(PanelShown("MenuPanel"));
    EXPECT_EQ(KeyboardFocus::Current()->Focused(), nullptr);
}

TEST_P(KeyboardPanels, SettingsStepTheMusicSwitchTheControllerAndSaveOnClosing) {
    // The menu opens on its settings row, so a press with no arrow before it leads into the
    // settings.
    Keys_({keys().menu, keys().press});
    ASSERT_TRUE(PanelShown("ConfigPanel"));
    EXPECT_EQ(FocusName(), "BgmVolumeDownButton");
    Keys_({keys().right, keys().press});
    EXPECT_EQ(FocusName(), "BgmVolumeUpButton");
    EXPECT_FLOAT_EQ(AudioManager::Instance()->BgmVolume(), 0.8f);
    // Down the right-hand column to the virtual pad's toggle, and switch it on.
    Keys_({keys().down, keys().down});
    EXPECT_EQ(FocusName(), "VirtualPadToggle");
    Key(keys().press);
    // Down to the speed slider: left steps it by a tenth of its range.
    Keys_({keys().down, keys().down});
    ASSERT_EQ(FocusName(), "PlayerSpeedSlider");
    // Selectable has to be narrowed to Slider to read the value; the assertion below guards the
    // dereference should another widget have the focus.
    auto* speed = dynamic_cast<Slider*>(KeyboardFocus::Current()->Focused());
    ASSERT_NE(speed, nullptr);
    float before = speed->value();
    Key(keys().left);
    // A tenth of the range being 15 makes the range 150.
    EXPECT_FLOAT_EQ(speed->value(), before - 15);
    EXPECT_EQ(FocusName(), "PlayerSpeedSlider") << "left and right step the slider, they do not move away";
    Key(keys().close);
    EXPECT_FALSE(PanelShown("ConfigPanel"));
    EXPECT_TRUE(PanelShown("MenuPanel"));
    EXPECT_EQ(FocusName(), "GameSettingButton") << "back on the row that opened the settings";
    // Read only after the settings have closed, as closing is what writes them; the menu is still
    // open at this point.
    ConfigData saved = SavedConfig();
    EXPECT_FLOAT_EQ(saved.BgmVolume, 0.8f);
    EXPECT_EQ(saved.ControllerType, "VirtualPad");
    Key(keys().close);
    EXPECT_FALSE(PanelShown("MenuPanel"));
}

TEST_P(KeyboardPanels, ItemListAndHintOpenFromTheirKeysAndClose) {
    Key(keys().items);
    ASSERT_TRUE(PanelShown("ItemPanel"));
    EXPECT_EQ(FocusPath(), "ItemPanel/CloseButton");
    // The returned set is not needed: the reachability check inside Key, run at each of the stops,
    // is the test.
    WalkAround();
    Key(keys().close);
    EXPECT_FALSE(PanelShown("ItemPanel"));

    Key(keys().hint);
    ASSERT_TRUE(PanelShown("HintPanel"));
    EXPECT_EQ(FocusName(), "MovieAdsButton");
    // Leaves the hint by pressing its own close button, where the item list above was shut with
    // the close key; the two ways out are both covered.
    Key(keys().down);
    EXPECT_EQ(FocusPath(), "ConfirmationDialog/CloseButton");
    Key(keys().press);
    EXPECT_FALSE(PanelShown("HintPanel"));
    EXPECT_TRUE(Hero()->IsBehavior()) << "the hero is back under control";
}

// The scripted tap is two lines in one raw string, down and then up 0.05 later. The line break
// inside the string separates the two actions and has to stay.
TEST_P(KeyboardPanels, ATapHidesTheFrameAndTheNextArrowOnlyBringsItBack) {
    Key(keys().menu);
    ASSERT_TRUE(KeyboardFocus::Current()->FrameShown());
    // A finger on the dim backdrop, away from every button.
    Play(R"({"after": 0, "pointer": "down", "x": 640, "y": 60}
{"after": 0.05, "pointer": "up", "x": 640, "y": 60})");
    Frames(2);
    EXPECT_FALSE(KeyboardFocus::Current()->FrameShown()) << "no stray highlight after a tap";
    // The same key is sent twice on purpose: the first only brings the frame back on
    // GameSettingButton, and the second moves on to ReviewButton.
    Key(keys().down);
    EXPECT_TRUE(KeyboardFocus::Current()->FrameShown());
    EXPECT_EQ(FocusName(), "GameSettingButton") << "the first key shows where the focus is";
    Key(keys().down);
    EXPECT_EQ(FocusName(), "ReviewButton");
}

// Runs each test above three times, so an expectation has to hold for both keyboard layouts and
// the gamepad.
INSTANTIATE_TEST_SUITE_P(Ways, KeyboardPanels, ::testing::Values(kKeyboard, kWasd, kPad));

} // namespace
} // namespace qh::stage_testing
