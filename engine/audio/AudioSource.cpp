/*
 * Keeps a sound player's settings in the component and pushes them to a mixer voice under the
 * audio system's lock. Setters, Play, Stop and SetTime go through Apply, which binds first, so a
 * source made before any AudioSystem gets its voice at the next such call. The queries isPlaying
 * and time never bind; they report false or 0 without a voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace qh {

AudioSource::AudioSource() {
    Bind();
}

AudioSource::~AudioSource() {
    Unbind();
}

bool AudioSource::Bind() {
    if (_system && _voice.valid())
        return true;
    // An id from a system that has gone means nothing to the next one, so it is dropped before
    // looking for the current system.
    _voice = {};
    AudioSystem* sys = AudioSystem::Current();
    if (!sys)
        return false;
    _system.Reset(sys);
    _voice = sys->CreateVoice();
    // A fresh voice gets the stored settings but no position or playing state: after a change of
    // system the source stays silent until Play.
    sys->WithVoice(_voice, [this](Voice& v) {
        v.clip = _clip;
        v.volume = _volume;
        v.pitch = _pitch;
        v.loop = _loop;
    });
    return true;
}

void AudioSource::Unbind() {
    if (AudioSystem* sys = _system.Get(); sys && _voice.valid())
        sys->ReleaseVoice(_voice);
    // Clearing both makes a second call harmless: OnDestroy unbinds, then the destructor does so
    // again.
    _system.Reset();
    _voice = {};
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    _clip = std::move(clip);
    Apply([this](Voice& v) {
        v.clip = _clip;
        v.playing = false;
        v.position = 0;
    });
}

void AudioSource::SetVolume(float vol) {
    _volume = std::clamp(vol, 0.0f, 1.0f);
    Apply([this](Voice& v) { v.volume = _volume; });
}

void AudioSource::SetPitch(float p) {
    _pitch = std::clamp(p, 0.0f, 3.0f);
    Apply([this](Voice& v) { v.pitch = _pitch; });
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    Apply([this](Voice& v) { v.loop = _loop; });
}

void AudioSource::Play() {
    if (!_clip)
        return;
    Apply([](Voice& v) {
        v.position = 0;
        v.playing = true;
    });
}

void AudioSource::Stop() {
    Apply([](Voice& v) {
        v.playing = false;
        v.position = 0;
    });
}

bool AudioSource::isPlaying() const {
    AudioSystem* sys = _system.Get();
    if (!sys || !_voice.valid())
        return false;
    return sys->WithVoice(_voice, false, [](Voice& v) { return v.playing && v.clip != nullptr; });
}

float AudioSource::time() const {
    AudioSystem* sys = _system.Get();
    if (!sys || !_voice.valid() || !_clip)
        return 0;
    return sys->WithVoice(
        _voice, 0.0f, [](Voice& v) { return v.clip ? (float)(v.position / v.clip->sampleRate()) : 0.0f; });
}

void AudioSource::SetTime(float seconds) {
    if (!_clip)
        return;
    // Clamped to the clip's length in frames: 2.5 s at 44100 Hz is frame 110250, but a clip of
    // 88200 frames stops it at 88200.
    const double frame = std::clamp((double)seconds * _clip->sampleRate(), 0.0, (double)_clip->frames());
    Apply([frame](Voice& v) { v.position = frame; });
}

// A disabled source falls silent, and a destroyed one gives its voice back at once.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Unbind();
}

} // namespace qh
