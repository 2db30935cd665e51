/*
 * Keeps the settings screen and the running game in step. Initialize finds the canvas and panel,
 * shows the current values and sets the toggles, and only then lets the controller and frame-rate
 * handlers act. Volume keys go through one shared step that updates the number, slider, label and
 * mixer together. Changes reach the managers at once, while writing them to storage is left to the
 * close button.
 */
#include "game/ui/ConfigManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/actors/Player.h"
#include "game/audio/AUDIO.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/HudLinks.h"
#include "engine/core/StdCompat.h"

#include <charconv>
#include <cmath>

namespace qh {
namespace {

bool IsOn(const Handle<Toggle>& t) {
    return t && t->isOn();
}

void SwitchOn(const Handle<Toggle>& t) {
    if (Toggle* toggle = t.Get())
        toggle->SetIsOn(true);
}

// Like SwitchOn, does nothing when the layout has no such control, so callers need no test of
// their own.
void ShowOnSlider(const Handle<Slider>& s, float v) {
    if (Slider* slider = s.Get())
        slider->SetValue(v);
}

} // namespace

// For example, 0.6f + 0.1f gives about 0.70000005 as a float; times 100 it rounds to 70, and the
// result is 0.7f. Without this the label would show the long number, and repeated steps could miss
// the limits 0 and 1.
float ConfigManager::StepVolume(float value, float delta) {
    // The sum is a float, then rounded in double like the original's decimal rounding;
    // nearbyint rounds halves to even in the default rounding mode.
    double sum = (double)(value + delta);
    return (float)(std::nearbyint(sum * 100.0) / 100.0);
}

// to_chars writes the shortest digits that read back as the same float and adds no terminator, so
// the string ends at res.ptr. A sum such as -0.001 rounds to negative zero in StepVolume, which is
// shown as "0".
std::string ConfigManager::FormatNumber(float value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, res.ptr);
    return s == "-0" ? "0" : s;
}

// Must run before the panel is shown or hidden, as it fills both handles. The panel is looked up
// inside the canvas and stays null when there is no canvas.
void ConfigManager::Initialize() {
    GameObject* canvas = gameObject()->FindChild(CONFIG_CANVAS);
    _configCanvas.Reset(canvas);
    _configPanel.Reset(canvas ? canvas->FindChild(CONFIG_PANEL) : nullptr);

    ShowStoredVolumes();

    // Switching the toggles on here reaches the change handlers, which ignore it until the end.
    switch (HudLinks::CurrentController()) {
    // The numbers match those ChangeControllerType passes on: 1 floating, 2 virtual pad. Anything
    // else, including 0, selects the fixed joystick.
    case 1:
        SwitchOn(_floatingJoystickToggle);
        break;
    case 2:
        SwitchOn(_virtualPadToggle);
        break;
    default:
        SwitchOn(_fixedJoystickToggle);
        break;
    }
    auto* game = GameManager::Instance();
    // Any rate other than 30, or no game manager at all, shows as 60.
    if (game && game->FrameRate() == FRAME_RATE_30)
        SwitchOn(_fps30Toggle);
    else
        SwitchOn(_fps60Toggle);

    // Set last: with it set earlier, the toggles switched on above would send their values back as
    // if the player had chosen them.
    _initialized = true;
}

// Without an audio manager the last known values are shown, which are 0 at first.
void ConfigManager::ShowStoredVolumes() {
    if (auto* audio = AudioManager::Instance()) {
        _bgmVolumeValue = audio->BgmVolume();
        _seVolumeValue = audio->SeVolume();
    }
    ShowOnSlider(_bgmVolumeSlider, _bgmVolumeValue);
    ShowOnSlider(_seVolumeSlider, _seVolumeValue);
    if (Text* t = _bgmVolumeValueText.Get())
        t->text = FormatNumber(_bgmVolumeValue);
    if (Text* t = _seVolumeValueText.Get())
        t->text = FormatNumber(_seVolumeValue);
}

// The volumes are read afresh at each opening, so a change made elsewhere since the last one shows
// up.
void ConfigManager::ShowPanel() {
    ShowStoredVolumes();
    if (GameObject* c = _configCanvas.Get())
        c->SetActive(true);
    if (GameObject* p = _configPanel.Get())
        p->SetActive(true);
    Trace::Event("ui_panel", {{"name", CONFIG_PANEL}, {"shown", true}});
}

// Only hides. Settings are saved by PushOptionCloseButton, so calling this directly leaves them
// unsaved.
void ConfigManager::HidePanel() {
    if (GameObject* p = _configPanel.Get())
        p->SetActive(false);
    if (GameObject* c = _configCanvas.Get())
        c->SetActive(false);
    Trace::Event("ui_panel", {{"name", CONFIG_PANEL}, {"shown", false}});
}

// No button on screen calls this: the settings open from the menu (PushGameSettingButton), which
// has already put the controller away; a second way in on the HUD would crowd its two buttons.
// Kept for a layout that opens the settings straight from play.
void ConfigManager::PushOptionOpenButton() {
    HudLinks::HideController();
    ShowPanel();
    HudLinks::PlaySE(AUDIO::SE_SYSTEM_PI_HIGH);
}

void ConfigManager::PushOptionCloseButton() {
    if (auto* audio = AudioManager::Instance())
        audio->SaveAudioVolume();
    if (auto* save = SaveDataManager::Instance())
        save->SaveConfigData();
    HidePanel();
    HudLinks::PlaySE(AUDIO::SE_SYSTEM_PI_LOW);
}

// The value is a reference to the row's own field and apply selects the mixer call, so music and
// effects share this code.
void ConfigManager::StepVolumeRow(float& value, const Handle<Slider>& slider, Text* label, bool up,
                                  void (AudioManager::*apply)(float)) {
    // Tested before the step: at 1 a further press up, or at 0 a press down, returns without a
    // click or a mixer call.
    if (up ? value >= MAX_VOLUME_VALUE : value <= MIN_VOLUME_VALUE)
        return;
    value = StepVolume(value, up ? CHANGE_VOLUME_VALUE : -CHANGE_VOLUME_VALUE);
    ShowOnSlider(slider, value);
    if (label)
        label->text = FormatNumber(value);
    // The mixer gets the new value before the click is played, so a step of the effect volume can
    // be heard in its own click.
    if (auto* audio = AudioManager::Instance())
        (audio->*apply)(value);
    HudLinks::PlaySE(up ? AUDIO::SE_SYSTEM_PI_HIGH : AUDIO::SE_SYSTEM_PI_LOW);
}

void ConfigManager::IncrementBgmVolume() {
    StepVolumeRow(_bgmVolumeValue, _bgmVolumeSlider, _bgmVolumeValueText.Get(), true,
                  &AudioManager::ChangeBgmVolume);
}

void ConfigManager::DecrementBgmVolume() {
    StepVolumeRow(_bgmVolumeValue, _bgmVolumeSlider, _bgmVolumeValueText.Get(), false,
                  &AudioManager::ChangeBgmVolume);
}

void ConfigManager::IncrementSeVolume() {
    StepVolumeRow(_seVolumeValue, _seVolumeSlider, _seVolumeValueText.Get(), true, &AudioManager::ChangeSeVolume);
}

void ConfigManager::DecrementSeVolume() {
    StepVolumeRow(_seVolumeValue, _seVolumeSlider, _seVolumeValueText.Get(), false, &AudioManager::ChangeSeVolume);
}

// Reads the toggles in a fixed order, so the first one found on wins. None may be on for a moment
// while one goes off and the next comes on; that gives -1 and leaves the controller as it is.
void ConfigManager::ChangeControllerType() {
    if (!_initialized)
        return;
    int controller = IsOn(_fixedJoystickToggle)      ? 0
                     : IsOn(_floatingJoystickToggle) ? 1
                     : IsOn(_virtualPadToggle)       ? 2
                                                     : -1;
    if (controller < 0)
        return;
    HudLinks::ChangeController(controller);
}

void ConfigManager::ChangeFrameRate() {
    if (!_initialized)
        return;
    // Only the 30 toggle is read; when it is off the rate is 60, whatever the other toggle says.
    int rate = IsOn(_fps30Toggle) ? FRAME_RATE_30 : FRAME_RATE_60;
    if (auto* game = GameManager::Instance())
        game->ChangeFrameRate(rate);
}

// Unlike the toggle handlers this does not wait for Initialize, so a slider change is passed on
// even before it. The label is optional, but without the slider nothing happens.
void ConfigManager::ChangePlayerSpeed() {
    Slider* slider = _playerSpeedSlider.Get();
    if (!slider)
        return;
    float speed = slider->value();
    if (Text* t = _playerSpeedValueText.Get())
        t->text = FormatNumber(speed);
    // Kept by the player manager, which hands it to the hero of every scene.
    if (auto* players = PlayerManager::InstanceOrNull())
        players->SetMoveSpeed(speed);
}

} // namespace qh
