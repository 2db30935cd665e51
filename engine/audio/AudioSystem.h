#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Handle.h"

#include <memory>
#include <utility>

namespace qh {

class Engine;

// The running game's audio: the mixer and the backend it plays through. One is current at a time;
// AudioSources made while it lives take their voices from it.
class AudioSystem : public Object {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend, int sampleRate = kMixerSampleRate);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();
    // The SDL device, or the null backend when headless or when no device can be opened.
    static std::unique_ptr<AudioSystem> Create(bool headless);

    // Once per frame with the frame's unscaled seconds: without a device, voices move on by that much.
    void Update(float dt);
    // Calls Update at the end of every frame of `engine` until this system or the engine goes away.
    void AttachTo(Engine& engine);

    const AudioBackend& backend() const { return *_backend; }
    bool HasDevice() const { return !_backend->AdvancesWithGameTime(); }
    int sampleRate() const { return _mixer.sampleRate(); }

    // Applied to everything; sound is only heard while an enabled AudioListener exists.
    void SetMasterVolume(float v);
    float masterVolume() const { return _masterVolume; }

    VoiceId CreateVoice();
    void ReleaseVoice(VoiceId id);
    // Runs fn(Voice&) with the mixer locked; returns fallback if the voice has gone.
    template <class F, class R> R WithVoice(VoiceId id, R fallback, F&& fn) {
        Guard g(*this);
        Voice* v = _mixer.Get(id);
        return v ? std::forward<F>(fn)(*v) : fallback;
    }
    template <class F> void WithVoice(VoiceId id, F&& fn) {
        Guard g(*this);
        if (Voice* v = _mixer.Get(id))
            std::forward<F>(fn)(*v);
    }
    int PlayingCount();

    // Direct access for tests and benchmarks that drive the mixer themselves.
    AudioMixer& mixer() { return _mixer; }

private:
    struct Guard {
        explicit Guard(AudioSystem& s) : sys(s) { sys._backend->Lock(); }
        ~Guard() { sys._backend->Unlock(); }
        AudioSystem& sys;
    };
    void ApplyGain();

    AudioMixer _mixer;
    std::unique_ptr<AudioBackend> _backend;
    double _pendingFrames = 0;
    float _masterVolume = 1;
    Engine* _engine = nullptr;
    int _hook = 0;
};

} // namespace qh
