#pragma once
#include "engine/audio/AudioFormat.h"
#include "engine/audio/Voice.h"

#include <cstdint>
#include <vector>

namespace qh {

// Sums the playing voices into interleaved stereo. Not thread-safe by itself: the audio system
// serialises the device callback and the game's changes with the backend's lock.
class AudioMixer {
public:
    explicit AudioMixer(int sampleRate = kMixerSampleRate);

    int sampleRate() const { return _sampleRate; }

    VoiceId CreateVoice();
    void ReleaseVoice(VoiceId id);
    // Null for an id that was released or never made.
    Voice* Get(VoiceId id);
    size_t VoiceCount() const;
    int PlayingCount() const;

    // Overwrites `frames` stereo frames of `out` with the mix and moves the voices on.
    void Mix(float* out, int frames);
    // Moves the voices on by `frames` exactly as Mix would, without producing sound (no device).
    void Advance(int64_t frames);

    // Calls report(clip) once for each voice whose streamed clip could not be read while mixing.
    template <class F> void ReportStreamFailures(F&& report) {
        for (Slot& s : _slots)
            if (s.used && s.voice.stream && s.voice.stream->failed() && !s.voice.streamFailureReported) {
                s.voice.streamFailureReported = true;
                report(*s.voice.stream->clip());
            }
    }

    // Applied to the sum, before clipping to [-1, 1].
    void SetMasterGain(float gain) { _masterGain = gain; }
    float masterGain() const { return _masterGain; }

private:
    struct Slot {
        Voice voice;
        uint32_t generation = 0;
        bool used = false;
    };
    void MixVoice(Voice& v, float* out, int frames, float gain);
    template <class ReadFrame> void MixFrames(Voice& v, float* out, int frames, float gain, ReadFrame&& read);
    void AdvanceVoice(Voice& v, int64_t frames);

    int _sampleRate;
    float _masterGain = 1;
    std::vector<Slot> _slots;
};

} // namespace qh
