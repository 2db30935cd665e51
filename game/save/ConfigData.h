#pragma once
#include <string>

namespace qh {

// The player's settings. Setters store what they are given; the readers (audio, controllers)
// decide what an out-of-range value means.
class ConfigData {
public:
    static constexpr int DEFAULT_FRAME_RATE = 60;
    static constexpr float DEFAULT_BGM_VOLUME = 0.7f;
    static constexpr float DEFAULT_SE_VOLUME = 0.7f;
    static constexpr bool DEFAULT_BGM_MUTE = false;
    static constexpr bool DEFAULT_SE_MUTE = false;
    static constexpr const char* DEFAULT_CONTROLLER_TYPE = "FixedJoystick";

    int FrameRate = DEFAULT_FRAME_RATE;
    float BgmVolume = DEFAULT_BGM_VOLUME;
    float SeVolume = DEFAULT_SE_VOLUME;
    bool IsMutedBgm = DEFAULT_BGM_MUTE;
    bool IsMutedSe = DEFAULT_SE_MUTE;
    std::string ControllerType = DEFAULT_CONTROLLER_TYPE;

    void SetFrameRate(int value) { FrameRate = value; }
    // The rates the settings screen offers; a save holding any other is read as the default.
    static bool IsOfferedFrameRate(int value) { return value == 30 || value == 60; }
    void SetBgmVolume(float value) { BgmVolume = value; }
    void SetSeVolume(float value) { SeVolume = value; }
    void SetBgmMute(bool value) { IsMutedBgm = value; }
    void SetSeMute(bool value) { IsMutedSe = value; }
    void SetControllerType(const std::string& value) { ControllerType = value; }

    bool operator==(const ConfigData& other) const = default;
};

} // namespace qh
