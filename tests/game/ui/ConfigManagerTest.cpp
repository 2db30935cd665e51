/*
 * Drives the settings screen in the running game and checks that a change shows up everywhere it
 * should. A tap on a row changes the screen's value, its label and slider, and the mixer or frame
 * rate at once, while the save file is checked again after the screen has closed. Most tests open
 * the screen through its handler and clear the trace, so that sounds are counted from there; a
 * derived fixture writes its own settings before the boot instead. Stepping and number formatting
 * are tested on their own, without a game.
 */
#include "HudFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/save/SaveData.h"
#include "support/SavedFile.h"


namespace qh {
namespace {

using testing::HudFixture;

// The comparison is exact on purpose. Plain float addition drifts: 0.8f + 0.1f gives about
// 0.90000004, while the float nearest to 0.9 is about 0.89999998. Each step must land on the float
// nearest to k / 10, upwards from 0.7 to 1 and then down to 0.
TEST(VolumeSteps, FromTheDefaultEveryTenthIsReachedExactly) {
    float v = 0.7f;
    for (int k = 8; k <= 10; ++k) {
        v = ConfigManager::StepVolume(v, ConfigManager::CHANGE_VOLUME_VALUE);
        EXPECT_EQ(v, (float)(k / 10.0)) << k;
    }
    for (int k = 9; k >= 0; --k) {
        v = ConfigManager::StepVolume(v, -ConfigManager::CHANGE_VOLUME_VALUE);
        EXPECT_EQ(v, (float)(k / 10.0)) << k;
    }
}

struct FormatCase {
    float value;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.text;
}

class NumberFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormat, ShortestForm) {
    EXPECT_EQ(ConfigManager::FormatNumber(GetParam().value), GetParam().text);
}

// Whole numbers carry no decimal part, and negative zero must lose its sign: -0.f reads "0", not
// "-0".
INSTANTIATE_TEST_SUITE_P(Values, NumberFormat,
                         ::testing::Values(FormatCase{0.8f, "0.8"}, FormatCase{1.f, "1"},
                                           FormatCase{0.f, "0"}, FormatCase{-0.f, "0"},
                                           FormatCase{175.f, "175"}, FormatCase{(float)(3 / 10.0), "0.3"}));

class ConfigManagerTest : public HudFixture {
protected:
    std::vector<std::string> Sounds() const { return trace->Strings("se", "name"); }
    // The trace is cleared after the screen is up, so Sounds() lists only what the test itself
    // causes.
    void Open() {
        config()->PushOptionOpenButton();
        Frames(2);
        trace->events.clear();
    }
    std::string Row(const std::string& rest) const { return "ConfigCanvas/ConfigPanel/Rows/" + rest; }
    // The settings as the save file has them now.
    ConfigData SavedConfig() const { return qh::testing::ReadSaveFile().ConfigData; }
};

TEST_F(ConfigManagerTest, MusicStepsUpFromTheDefaultToOneAndStops) {
    Open();
    ASSERT_FLOAT_EQ(config()->_bgmVolumeValue, 0.7f);
    std::vector<std::string> labels;
    // Four taps for three possible steps: 0.7 goes to 0.8, 0.9 and 1, and the fourth is held at 1.
    for (int i = 0; i < 4; ++i) {
        TapObject(Row("BgmRow/BgmVolumeUpButton"));
        Frames(1);
        labels.push_back(config()->_bgmVolumeValueText->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0.8", "0.9", "1", "1"}));
    EXPECT_EQ(config()->_bgmVolumeValue, 1.f);
    EXPECT_EQ(config()->_bgmVolumeSlider->value(), 1.f);
    EXPECT_EQ(AudioManager::Instance()->BgmVolume(), 1.f);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"system_pi_high", "system_pi_high", "system_pi_high"}))
        << "the fourth step plays nothing";
}

TEST_F(ConfigManagerTest, EffectsStepDownFromATenthToZeroAndStops) {
    Open();
    // Sets the value behind the screen's back: label and slider are not told, which is why the
    // label read next still says 0.7.
    config()->_seVolumeValue = 0.1f;
    std::string labelBefore = config()->_seVolumeValueText->text;
    TapObject(Row("SeRow/SeVolumeDownButton"));
    Frames(1);
    EXPECT_EQ(config()->_seVolumeValue, 0.f);
    EXPECT_EQ(AudioManager::Instance()->SeVolume(), 0.f);
    EXPECT_EQ(config()->_seVolumeSlider->value(), 0.f);
    // A second tap at the lower end must neither go below 0 nor beep again.
    TapObject(Row("SeRow/SeVolumeDownButton"));
    Frames(1);
    EXPECT_EQ(config()->_seVolumeValue, 0.f);
    EXPECT_EQ(labelBefore, "0.7") << "the stored volume, shown on opening";
    EXPECT_EQ(config()->_seVolumeValueText->text, "0") << "each step shows the effects' number";
    // The low beep is asked for once; at volume 0 it may be silent, but it is played.
    size_t beeps = 0;
    // The comparison counts as 0 or 1, so the sum is the number of low beeps.
    for (auto& s : Sounds())
        beeps += s == "system_pi_low";
    EXPECT_EQ(beeps, 1u);
}

class ConfigWithStoredSettings : public ConfigManagerTest {
protected:
    // The folder comes first, so that Save() writes into this test's own data folder. Both volumes
    // differ from the default of 0.7, so a screen that ignored the file would be noticed.
    void BeforeBoot() override {
        SaveDataManager::SetDataFolder(dataDir);
        SaveData::Instance().ConfigData.SetFrameRate(30);
        SaveData::Instance().ConfigData.SetControllerType("VirtualPad");
        SaveData::Instance().ConfigData.SetBgmVolume(0.3f);
        SaveData::Instance().ConfigData.SetSeVolume(0.5f);
        ASSERT_TRUE(SaveData::Instance().Save());
    }
};

TEST_F(ConfigWithStoredSettings, InitializeSetsTheTogglesWithoutReachingTheHandlers) {
    EXPECT_TRUE(config()->_fps30Toggle->isOn());
    EXPECT_FALSE(config()->_fps60Toggle->isOn());
    // Switching the 30 toggle on during Initialize did not apply the frame rate a second time.
    EXPECT_EQ(trace->Count("frame_rate"), 1u);
    EXPECT_EQ(SaveDataManager::Instance()->ConfigData().ControllerType, "VirtualPad");
    EXPECT_TRUE(config()->_virtualPadToggle->isOn());
    EXPECT_FALSE(config()->_fixedJoystickToggle->isOn());
    EXPECT_EQ(Time::targetFrameRate(), 30);
}

// Through the menu, as a player opens the settings: both rows show their stored numbers at once,
// and again after the mixer's volumes changed elsewhere.
TEST_F(ConfigWithStoredSettings, BothVolumeRowsShowTheirStoredNumbersWhenOpened) {
    StartPlay();
    TapObject("SystemCanvas/SafeAreaPanel/Header/MenuButton");
    TapObject("MenuCanvas/MenuPanel/Buttons/GameSettingButton");
    ASSERT_TRUE(config()->configPanel()->activeInHierarchy());
    EXPECT_EQ(config()->_bgmVolumeValueText->text, "0.3");
    EXPECT_EQ(config()->_seVolumeValueText->text, "0.5");
    EXPECT_FLOAT_EQ(config()->_seVolumeSlider->value(), 0.5f);
    TapObject("ConfigCanvas/ConfigPanel/CloseButton");
    AudioManager::Instance()->ChangeSeVolume(0.9f);
    TapObject("MenuCanvas/MenuPanel/Buttons/GameSettingButton");
    // The change was made while the screen was closed, so opening has to fetch the value anew; a
    // label kept from the first visit would still say 0.5.
    EXPECT_EQ(config()->_seVolumeValueText->text, "0.9");
    EXPECT_FLOAT_EQ(config()->_seVolumeSlider->value(), 0.9f);
}

TEST_F(ConfigManagerTest, FrameRateToggleAppliesAtOnce) {
    Open();
    TapObject(Row("FrameRateRow/30FpsToggle"));
    // The rate has to arrive in three places: the game's manager, the engine's clock and the
    // settings in memory.
    EXPECT_EQ(GameManager::Instance()->FrameRate(), 30);
    EXPECT_EQ(Time::targetFrameRate(), 30);
    EXPECT_EQ(SaveDataManager::Instance()->ConfigData().FrameRate, 30);
    EXPECT_FALSE(config()->_fps60Toggle->isOn());
    TapObject(Row("FrameRateRow/60FpsToggle"));
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(ConfigManagerTest, VirtualPadIsSavedWhenTheScreenCloses) {
    Open();
    TapObject(Row("ControllerRow/VirtualPadToggle"));
    EXPECT_TRUE(config()->_virtualPadToggle->isOn());
    EXPECT_FALSE(config()->_fixedJoystickToggle->isOn());
    // The choice is in the settings in memory before closing; the file is checked only afterwards.
    EXPECT_EQ(SaveDataManager::Instance()->ConfigData().ControllerType, "VirtualPad");
    TapObject("ConfigCanvas/ConfigPanel/CloseButton");
    EXPECT_EQ(SavedConfig().ControllerType, "VirtualPad");
    EXPECT_FALSE(config()->configCanvas()->activeSelf());
}

TEST_F(ConfigManagerTest, VolumeReachesTheSaveFileOnlyOnClosing) {
    Open();
    TapObject(Row("BgmRow/BgmVolumeDownButton"));
    EXPECT_FLOAT_EQ(AudioManager::Instance()->BgmVolume(), 0.6f);
    SaveDataManager::Instance()->SaveGameData(); // a scene switch saves the progress
    // The mixer is already at 0.6, but saving the progress must not carry an unconfirmed setting
    // along, so the file keeps 0.7 until the screen closes.
    EXPECT_FLOAT_EQ(SavedConfig().BgmVolume, 0.7f);
    TapObject("ConfigCanvas/ConfigPanel/CloseButton");
    EXPECT_FLOAT_EQ(SavedConfig().BgmVolume, 0.6f);
}

TEST_F(ConfigManagerTest, SpeedSliderUpdatesItsLabelWithoutAHero) {
    Open();
    Slider* s = config()->_playerSpeedSlider.Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->value(), 175);
    // No play has been started, so the change handler runs without a hero and must still update
    // the label.
    s->SetValue(100);
    EXPECT_EQ(config()->_playerSpeedValueText->text, "100");
}

} // namespace
} // namespace qh
