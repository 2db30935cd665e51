/*
 * Ties one mixer to one backend and makes the newest system the current one. Voice changes arrive
 * from AudioSource through Guard, which takes the backend's lock so they cannot overlap a device
 * callback. Time moves in one of two ways: a device pulls frames through Mix, or Update advances
 * the voices by game time.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace qh {
namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, int sampleRate) : _mixer(sampleRate) {
    if (!backend)
        backend = std::make_unique<NullAudioBackend>();
    if (!backend->Start(_mixer)) {
        Log::Warning("audio: " + backend->Name() + " did not start; playing silently");
        // The null backend's Start cannot fail, so its result is not checked; from here on Update
        // moves the voices.
        backend = std::make_unique<NullAudioBackend>();
        backend->Start(_mixer);
    }
    _backend = std::move(backend);
    ApplyGain();
    g_current = this;
}

AudioSystem::~AudioSystem() {
    // The hook's lambda holds this system, so it must go first. The stored engine is used only if
    // it is still the current one, since it may have been destroyed earlier.
    if (_engine && Engine::Current() == _engine)
        _engine->RemoveHook(_hook);
    _backend->Stop();
    // A newer system may have taken over as current; it keeps its place.
    if (g_current == this)
        g_current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

std::unique_ptr<AudioSystem> AudioSystem::Create(bool headless) {
    if (headless)
        return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
    return std::make_unique<AudioSystem>(std::make_unique<SdlAudioBackend>());
}

void AudioSystem::Update(float dt) {
    Guard g(*this);
    // Recomputed on each update so that enabling or disabling a listener is heard without any call
    // to this system.
    ApplyGain();
    _mixer.ReportStreamFailures(
        [](const AudioClip& clip) { Log::Warning("audio stream not readable: " + clip.file()); });
    if (!_backend->AdvancesWithGameTime() || dt <= 0)
        return;
    // Whole frames only; the remainder waits for the next update so no time is lost over a run.
    _pendingFrames += (double)dt * _mixer.sampleRate();
    // At 44100 Hz a dt of 0.125 s is 5512.5 frames: this update moves 5512 and keeps 0.5, the next
    // one moves 5513.
    const double whole = std::floor(_pendingFrames);
    _pendingFrames -= whole;
    _mixer.Advance((int64_t)whole);
}

void AudioSystem::AttachTo(Engine& engine) {
    // Attaching again drops the earlier hook; with two, Update would run twice a frame and voices
    // without a device would run at double speed.
    if (_engine && Engine::Current() == _engine)
        _engine->RemoveHook(_hook);
    _engine = &engine;
    // Audio runs in real time, unaffected by the time scale, like a device would.
    _hook = engine.AddHook(Engine::Phase::End, [this](float) { Update(Time::unscaledDeltaTime()); });
}

void AudioSystem::SetMasterVolume(float v) {
    Guard g(*this);
    _masterVolume = std::clamp(v, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSystem::ApplyGain() {
    // Muting works through the gain alone, so _masterVolume survives and returns once a listener
    // is enabled.
    _mixer.SetMasterGain(AudioListener::EnabledCount() > 0 ? _masterVolume : 0.0f);
}

VoiceId AudioSystem::CreateVoice() {
    Guard g(*this);
    return _mixer.CreateVoice();
}

void AudioSystem::ReleaseVoice(VoiceId id) {
    Guard g(*this);
    _mixer.ReleaseVoice(id);
}

int AudioSystem::PlayingCount() {
    Guard g(*this);
    return _mixer.PlayingCount();
}

} // namespace qh
