#pragma once
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace qh {

class AudioClip;
class AudioSource;

// The typing sound of the dialogue writer: short beeps drawn at random, one at a time, or one
// looping sound effect. Every volume is the player's sound-effect volume.
class WriterAudioExtension : public Component {
public:
    enum class AudioMode { Beeps = 0, SoundEffect = 1 };
    // Volume units per second by which the source follows targetVolume.
    static constexpr float VOLUME_RATE = 5.f;

    float volume = 1.f;
    bool loop = true;
    AudioSource* targetAudioSource = nullptr;
    AudioMode audioMode = AudioMode::Beeps;
    std::vector<std::shared_ptr<AudioClip>> beepSounds;
    std::shared_ptr<AudioClip> soundEffect;
    float targetVolume = 0.f;
    bool playBeeps = false;
    bool playingVoiceover = false;
    double nextBeepTime = 0; // real seconds since start

    void Play(std::shared_ptr<AudioClip> clip);
    void Pause();
    void Stop();
    void Resume();
    void OnGlyph();
    void OnVoiceover(std::shared_ptr<AudioClip> clip);

    // The typing beeps loaded by the audio manager.
    void LoadDefaultBeeps();
    int BeepCount() const { return _beepCount; }

    void Update() override;

private:
    static float SeVolume();
    int _beepCount = 0;
};

} // namespace qh
