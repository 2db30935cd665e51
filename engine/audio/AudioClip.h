#pragma once
#include "engine/audio/AudioFormat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qh {

// A sound, either decoded once into float stereo frames at the mixer rate (effects), or streamed:
// only its Ogg file's name and length are kept, and each voice playing it reads the file a block at
// a time (music, see ClipStream). Immutable after loading, so the audio thread may read it while the
// main thread holds another reference.
class AudioClip {
public:
    enum class Loading { Decoded, Streamed };

    AudioClip(std::string name, std::vector<float> interleavedStereo, int sampleRate = kMixerSampleRate);
    // A streamed clip of an Ogg file with `frames` frames at its own `sampleRate`.
    AudioClip(std::string name, std::string file, int64_t frames, int sampleRate);

    // Decodes a WAV or OGG file (chosen by its extension). Null, with a warning, when it cannot be read.
    // Streamed, an OGG file is only opened to check it and read its length (a WAV is decoded anyway).
    // A file loaded before and unchanged since comes from a cache: clips are immutable, so shared.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file, const std::string& name,
                                               int sampleRate = kMixerSampleRate,
                                               Loading loading = Loading::Decoded);
    // A resource path without extension ("Audio/SE/system_pi_high"); the clip is named by its last part.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath, int sampleRate = kMixerSampleRate,
                                           Loading loading = Loading::Decoded);
    // Every clip directly below a resource folder ("Audio/BGM"), sorted by name; unreadable files skipped.
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(const std::string& folder,
                                                           int sampleRate = kMixerSampleRate,
                                                           Loading loading = Loading::Decoded);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    int64_t frames() const { return _frames; }
    // Seconds at normal pitch.
    double length() const { return (double)frames() / _sampleRate; }
    bool streamed() const { return !_file.empty(); }
    // The Ogg file a streamed clip is read from; empty for a decoded one.
    const std::string& file() const { return _file; }
    // The decoded frames; null for a streamed clip.
    const float* data() const { return streamed() ? nullptr : _samples.data(); }

private:
    std::string _name;
    std::vector<float> _samples;
    std::string _file;
    int64_t _frames = 0;
    int _sampleRate;
};

} // namespace qh
