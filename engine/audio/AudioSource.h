#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Voice.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>

namespace qh {

// A sound player on an object: one clip at a time with its volume, pitch and looping. Its voice
// comes from the current AudioSystem; without one it keeps its settings but never plays.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // A new clip stops the old one and starts again from the beginning on the next Play.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return _volume; }
    void SetVolume(float v); // clamped to [0, 1]
    float pitch() const { return _pitch; }
    void SetPitch(float p); // clamped to [0, 3]; resamples, so the music also runs faster
    bool loop() const { return _loop; }
    void SetLoop(bool loop);

    // Starts the clip from the beginning (also when it already plays).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Bind();
    void Unbind();
    template <class F> void Apply(F&& fn) {
        if (Bind())
            _system->WithVoice(_voice, std::forward<F>(fn));
    }

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    Handle<AudioSystem> _system;
    VoiceId _voice;
};

} // namespace qh
