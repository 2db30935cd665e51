#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "game/core/SingletonBehaviour.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qh {

class ConfigData;

// Music and sound effects of the whole game, addressed by clip name. Music changes cross-fade
// between two sources; effects share a fixed pool of five sources.
class AudioManager : public SingletonBehaviour<AudioManager> {
public:
    static constexpr float TIME_TO_FADE = 1.0f;
    static constexpr const char* BGM_PATH = "Audio/BGM";
    static constexpr const char* SE_PATH = "Audio/SE";
    static constexpr float BGM_DEFAULT_PITCH = 1.0f;
    static constexpr float BGM_FAST_PITCH = 1.15f;
    static constexpr float BGM_SLOW_PITCH = 0.85f;
    static constexpr int SE_SOURCE_NUM = 5;

    bool IsMutedBgm = false;
    bool IsMutedSe = false;
    float BgmVolume() const { return _bgmVolume; }
    float SeVolume() const { return _seVolume; }
    // Share of the fade-out during which the new music already fades in.
    float CrossFadeRatio = 1;
    std::string NextSEName;
    AudioSource* CurrentAudioSource() const { return _currentAudioSource; }

    // The settings record read by Initialize and written by SaveAudioVolume. Unset, the live
    // record of SaveDataManager is used, or the defaults when there is none.
    void SetConfigData(ConfigData* config) { _config = config; }

    // Boot, after the settings are loaded: sources, clips and a listener. Runs once. The first
    // Instance() lookup runs it too, so a caller never meets a manager without clips; the settings
    // are then read from SaveDataManager, which loads the save file on its own first use.
    void Initialize();
    void Init() override { Initialize(); }

    void PlaySE(const std::string& seName, float delay = 0);
    bool IsPlaySE() const;
    void StopAllSE();

    void PlayBGM(const std::string& bgmName);
    void StopBGM(float timeToFade);
    void StopImmediatelyBGM();
    void MuteBGM();
    void UnmuteBGM();
    void MuteSe() { IsMutedSe = true; }
    void UnmuteSe() { IsMutedSe = false; }
    void ToNormalPitchBGM() { SetCurrentPitch(BGM_DEFAULT_PITCH); }
    void ToFastPitchBGM() { SetCurrentPitch(BGM_FAST_PITCH); }
    void ToSlowPitchBGM() { SetCurrentPitch(BGM_SLOW_PITCH); }

    void ChangeBgmVolume(float volume);
    void ChangeSeVolume(float volume);
    void SaveAudioVolume();

    AudioSource* SubAudioSource() const;

    // Loaded clips by name (the dialogue writer takes its typing beeps from here); null if unknown.
    std::shared_ptr<AudioClip> BgmClip(const std::string& name) const;
    std::shared_ptr<AudioClip> SeClip(const std::string& name) const;
    const std::vector<AudioSource*>& BgmAudioSources() const { return bgmAudioSources; }
    const std::vector<AudioSource*>& SeAudioSources() const { return seAudioSources; }

private:
    ConfigData* Settings() const;
    void SetCurrentPitch(float pitch);
    Routine FadeIn(AudioSource* source, float from, float fadeTime, float delay);
    Routine FadeOut(AudioSource* source, float from, float to, float fadeTime);
    Routine PlaySEAfter(std::string seName, std::shared_ptr<AudioClip> clip, float delay);
    // While the music is muted the fades move nothing audible.
    void SetBgmSourceVolume(AudioSource* source, float volume);

    float _bgmVolume = 0.7f;
    float _seVolume = 0.7f;
    AudioSource* _currentAudioSource = nullptr;
    std::vector<AudioSource*> bgmAudioSources;
    std::vector<AudioSource*> seAudioSources;
    std::map<std::string, std::shared_ptr<AudioClip>> bgmAudioClipDict;
    std::map<std::string, std::shared_ptr<AudioClip>> seAudioClipDict;
    RoutineHandle _fadeOutRoutine;
    RoutineHandle _fadeInRoutine;
    ConfigData* _config = nullptr;
    bool _initialized = false;
};

} // namespace qh
