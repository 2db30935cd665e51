#pragma once
#include "engine/audio/AudioFormat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qh {

// A sound decoded once into float stereo frames at the mixer rate. Immutable after loading, so the
// audio thread may read it while the main thread holds another reference.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> interleavedStereo, int sampleRate = kMixerSampleRate);

    // Decodes a WAV or OGG file (chosen by its extension). Null, with a warning, when it cannot be read.
    // A file decoded before and unchanged since comes from a cache: clips are immutable, so shared.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file, const std::string& name,
                                               int sampleRate = kMixerSampleRate);
    // A resource path without extension ("Audio/SE/system_pi_high"); the clip is named by its last part.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath,
                                           int sampleRate = kMixerSampleRate);
    // Every clip directly below a resource folder ("Audio/BGM"), sorted by name; unreadable files skipped.
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(const std::string& folder,
                                                           int sampleRate = kMixerSampleRate);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    int64_t frames() const { return (int64_t)_samples.size() / kMixerChannels; }
    // Seconds at normal pitch.
    double length() const { return (double)frames() / _sampleRate; }
    const float* data() const { return _samples.data(); }

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
};

} // namespace qh
