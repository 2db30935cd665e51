#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace qh {

class AudioManager;
class GameObject;
class Slider;
class Text;
class Toggle;

// The settings screen: music and effect volumes in steps of 0.1, the on-screen controller, 30 or
// 60 frames per second and the hero's walking speed. Every change acts at once; only closing the
// screen saves the settings. Lives on the HUD's object.
class ConfigManager : public Component {
public:
    static constexpr int FRAME_RATE_30 = 30;
    static constexpr int FRAME_RATE_60 = 60;
    static constexpr float CHANGE_VOLUME_VALUE = 0.1f;
    static constexpr float MAX_VOLUME_VALUE = 1.0f;
    static constexpr float MIN_VOLUME_VALUE = 0.0f;
    static constexpr const char* CONFIG_CANVAS = "ConfigCanvas";
    static constexpr const char* CONFIG_PANEL = "ConfigPanel";

    // Scene values, set by the UI scene's builder. (The frame-rate toggles are named
    // _fps30Toggle / _fps60Toggle: a name cannot start with a digit.)
    Handle<Slider> _playerSpeedSlider;
    Handle<Text> _playerSpeedValueText;
    Handle<Slider> _bgmVolumeSlider;
    Handle<Text> _bgmVolumeValueText;
    float _bgmVolumeValue = 0;
    Handle<Slider> _seVolumeSlider;
    Handle<Text> _seVolumeValueText;
    float _seVolumeValue = 0;
    Handle<Toggle> _fixedJoystickToggle;
    Handle<Toggle> _floatingJoystickToggle;
    Handle<Toggle> _virtualPadToggle;
    Handle<Toggle> _fps30Toggle;
    Handle<Toggle> _fps60Toggle;

    void Initialize();
    void ShowPanel();
    void HidePanel();
    void PushOptionOpenButton();
    void PushOptionCloseButton();
    void IncrementBgmVolume();
    void DecrementBgmVolume();
    void IncrementSeVolume();
    void DecrementSeVolume();
    void ChangeControllerType();
    void ChangeFrameRate();
    void ChangePlayerSpeed();

    bool IsInitialized() const { return _initialized; }
    GameObject* configCanvas() const { return _configCanvas.Get(); }
    GameObject* configPanel() const { return _configPanel.Get(); }

    // One volume step: value + delta rounded to two decimals, halves to the even neighbour.
    static float StepVolume(float value, float delta);
    // A number in its shortest form: "0.8", "1", "0", "175".
    static std::string FormatNumber(float value);

private:
    // Both volume rows from the mixer's values: the sliders and their numbers.
    void ShowStoredVolumes();
    // One step of a volume row up or down within its range: value, slider, number (when given),
    // mixer and the key's click.
    void StepVolumeRow(float& value, const Handle<Slider>& slider, Text* label, bool up,
                       void (AudioManager::*apply)(float));

    Handle<GameObject> _configCanvas;
    Handle<GameObject> _configPanel;
    bool _initialized = false;
};

} // namespace qh
