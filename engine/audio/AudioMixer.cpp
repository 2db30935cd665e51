/*
 * Mixes the playing voices into interleaved stereo, or moves them on in time without producing
 * sound. Owners hold VoiceId handles, which Get turns into voices. Mix and Advance share the same
 * step and end handling, so a voice runs at the same speed either way. Nothing here takes a lock:
 * the caller must keep mixing and voice changes apart.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qh {
namespace {
// Clip rate over mixer rate is 1 for clips loaded for this mixer; kept so a foreign clip still
// plays at its own speed.
double StepOf(const Voice& v, int mixerRate) {
    // A 44100 Hz clip at pitch 1 in a 48000 Hz mixer moves 0.91875 clip frames per output frame.
    return (double)v.pitch * v.clip->sampleRate() / mixerRate;
}
void Finish(Voice& v) {
    v.playing = false;
    v.position = 0;
}
// A position at or past the clip's end: a looping voice wraps round, any other ends (false).
bool WrapAtEnd(Voice& v, double& pos, int64_t n) {
    if (pos < (double)n)
        return true;
    if (!v.loop) {
        Finish(v);
        return false;
    }
    // A step can pass several loops at once: with n = 100, position 250.5 becomes 50.5. Callers
    // rule out n = 0 first, as fmod would give NaN.
    pos = std::fmod(pos, (double)n);
    return true;
}

} // namespace

AudioMixer::AudioMixer(int sampleRate) : _sampleRate(sampleRate) {
    _slots.reserve(32);
}

VoiceId AudioMixer::CreateVoice() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].used)
            continue;
        _slots[i].used = true;
        _slots[i].voice = Voice{};
        return {(int)i, _slots[i].generation};
    }
    // Growing past the reserved 32 slots can move the voices, so a pointer from Get must not be
    // kept across CreateVoice.
    _slots.push_back(Slot{Voice{}, 0, true});
    return {(int)_slots.size() - 1, 0};
}

void AudioMixer::ReleaseVoice(VoiceId id) {
    if (!Get(id))
        return;
    Slot& s = _slots[(size_t)id.index];
    s.used = false;
    s.voice = Voice{};
    // Makes old handles stale: after slot 3 is released at generation 0, {3, 0} yields null even
    // once the slot is reused as {3, 1}.
    ++s.generation;
}

Voice* AudioMixer::Get(VoiceId id) {
    if (id.index < 0 || (size_t)id.index >= _slots.size())
        return nullptr;
    Slot& s = _slots[(size_t)id.index];
    return s.used && s.generation == id.generation ? &s.voice : nullptr;
}

size_t AudioMixer::VoiceCount() const {
    return (size_t)std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.used; });
}

int AudioMixer::PlayingCount() const {
    return (int)std::count_if(_slots.begin(), _slots.end(),
                              [](const Slot& s) { return s.used && s.voice.playing && s.voice.clip; });
}

void AudioMixer::Mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * (size_t)frames * kMixerChannels);
    for (Slot& s : _slots)
        if (s.used && s.voice.playing && s.voice.clip)
            MixVoice(s.voice, out, frames, _masterGain);
    // Clamped only after all voices are summed, so 0.8 + 0.7 - 0.6 gives 0.9 and not 0.4.
    for (int i = 0; i < frames * kMixerChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames, float gain) {
    const int64_t n = v.clip->frames();
    if (n == 0)
        return Finish(v);
    if (!v.clip->streamed()) {
        const float* s = v.clip->data();
        return MixFrames(v, out, frames, gain, [s](int64_t i, float& l, float& r) {
            l = s[2 * i];
            r = s[2 * i + 1];
        });
    }
    // A stream serves one clip, so it is made on the first mix and again when the voice's clip
    // changes.
    if (!v.stream || v.stream->clip() != v.clip.get()) {
        v.stream = std::make_unique<ClipStream>(v.clip);
        v.streamFailureReported = false;
    }
    ClipStream* stream = v.stream.get();
    MixFrames(v, out, frames, gain, [stream](int64_t i, float& l, float& r) { stream->Read(i, l, r); });
    if (stream->failed())
        Finish(v);
}

template <class ReadFrame>
void AudioMixer::MixFrames(Voice& v, float* out, int frames, float gain, ReadFrame&& read) {
    const int64_t n = v.clip->frames();
    const double step = StepOf(v, _sampleRate);
    const float amp = v.volume * gain;
    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
        // Finish has already reset the position, so the local one must not be written back.
        if (!WrapAtEnd(v, pos, n))
            return;
        // Linear interpolation between neighbouring frames: enough for the small pitch changes here.
        const int64_t i0 = (int64_t)pos;
        const float f = (float)(pos - (double)i0);
        // The last frame blends into frame 0 when looping and into itself otherwise, so nothing is
        // read past the end.
        const int64_t i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
        float l0, r0, l1, r1;
        read(i0, l0, r0);
        read(i1, l1, r1);
        out[2 * i] += (l0 + (l1 - l0) * f) * amp;
        out[2 * i + 1] += (r0 + (r1 - r0) * f) * amp;
        pos += step;
    }
    // A voice that lands exactly on its end stops now, not in the next block.
    if (WrapAtEnd(v, pos, n))
        v.position = pos;
}

void AudioMixer::Advance(int64_t frames) {
    for (Slot& s : _slots)
        if (s.used && s.voice.playing && s.voice.clip)
            AdvanceVoice(s.voice, frames);
}

void AudioMixer::AdvanceVoice(Voice& v, int64_t frames) {
    const int64_t n = v.clip->frames();
    if (n == 0)
        return Finish(v);
    double pos = v.position + StepOf(v, _sampleRate) * (double)frames;
    if (WrapAtEnd(v, pos, n))
        v.position = pos;
}

} // namespace qh
