/*
 * Turns WAV and Ogg Vorbis files into clips, either decoded whole to float stereo or checked and
 * left on disk for streaming. Load and LoadAll work on resource paths and end in LoadFile, which
 * looks in a shared cache, picks a decoder by extension and stores what it made. The cache is
 * locked only for the lookup and the store, not while decoding, so two threads that miss on the
 * same file both decode it and the later store stays. Failures come back as false or null and are
 * not cached.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

namespace qh {
namespace {

// Converts any SDL sample format, channel count and rate to float stereo at `rate`.
bool ConvertToMixerFormat(SDL_AudioFormat format, int channels, int freq, const uint8_t* data, size_t bytes,
                          int rate, std::vector<float>& out) {
    SDL_AudioCVT cvt;
    // SDL returns a negative value for a conversion it cannot do, 0 when the data already has the
    // target format, and a positive value when work is needed.
    int needed = SDL_BuildAudioCVT(&cvt, format, (Uint8)channels, freq, AUDIO_F32SYS, kMixerChannels, rate);
    if (needed < 0)
        return false;
    if (needed == 0) {
        out.resize(bytes / sizeof(float));
        std::memcpy(out.data(), data, out.size() * sizeof(float));
        return true;
    }
    // SDL is given whole frames only. With 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so 1003
    // bytes are cut to 1000.
    const size_t frameBytes = (size_t)SDL_AUDIO_BITSIZE(format) / 8 * (size_t)channels;
    bytes -= bytes % frameBytes;
    // SDL converts in place and the data can grow on the way, so the buffer must hold len_mult
    // times the input.
    std::vector<uint8_t> buffer(bytes * (size_t)cvt.len_mult + 64);
    std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = (int)bytes;
    if (SDL_ConvertAudio(&cvt) != 0)
        return false;
    // len_cvt is the size after conversion, usually less than the buffer, so the spare room at the
    // end is not copied.
    out.resize((size_t)cvt.len_cvt / sizeof(float));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
    return true;
}

bool DecodeWav(const std::string& file, int rate, std::vector<float>& out) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buf, &len))
        return false;
    // The samples are copied into out, so SDL's buffer can be freed whether or not the conversion
    // worked.
    bool ok = ConvertToMixerFormat(spec.format, spec.channels, spec.freq, buf, len, rate, out);
    SDL_FreeWAV(buf);
    return ok;
}

bool DecodeOgg(const std::string& file, int rate, std::vector<float>& out) {
    OggVorbis_File vf;
    // Once the open succeeds, every way out must call ov_clear, which also closes the file.
    if (ov_fopen(file.c_str(), &vf) != 0)
        return false;
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1) {
        ov_clear(&vf);
        return false;
    }
    const int channels = info->channels;
    const int freq = (int)info->rate;
    std::vector<float> interleaved;
    // ov_pcm_total is negative when the length is unknown; without the clamp the cast to size_t
    // would ask for an enormous reserve.
    interleaved.reserve((size_t)std::max<ogg_int64_t>(0, ov_pcm_total(&vf, -1)) * (size_t)channels);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == OV_HOLE)
            continue; // a gap in the stream: keep what follows
        // Any other negative result is a real error, and the whole clip is given up rather than
        // kept in part.
        if (n < 0) {
            ov_clear(&vf);
            return false;
        }
        if (n == 0)
            break;
        // Vorbis hands out one array per channel, n frames long, while the converter expects the
        // channels interleaved.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                interleaved.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return ConvertToMixerFormat(AUDIO_F32SYS, channels, freq,
                                reinterpret_cast<const uint8_t*>(interleaved.data()),
                                interleaved.size() * sizeof(float), rate, out);
}

// Only the length of an Ogg file: its header is checked, nothing is decoded.
std::shared_ptr<AudioClip> OpenOggStream(const std::string& file, const std::string& name) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0)
        return nullptr;
    vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    const long rate = info ? info->rate : 0;
    // The length must be known, since the mixer uses it to end or wrap a voice, and the file must
    // be seekable, since a looping voice goes back to frame 0.
    const bool ok = info && info->channels >= 1 && rate > 0 && frames >= 0 && ov_seekable(&vf);
    ov_clear(&vf);
    return ok ? std::make_shared<AudioClip>(name, file, (int64_t)frames, (int)rate) : nullptr;
}

// Loaded clips by file, so a second load of the same file (every boot in a test run) costs
// nothing. An entry counts only while the file is unchanged.
struct CachedClip {
    std::filesystem::file_time_type modified;
    uintmax_t size = 0;
    std::shared_ptr<AudioClip> clip;
};
// The mutex guards the map. Entries are replaced but not removed, so a cached clip and its samples
// stay in memory even after the last voice lets go.
struct ClipCache {
    std::mutex mutex;
    std::map<std::string, CachedClip> clips;
};
ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

std::string Lower(std::string s) {
    // Taking the character as unsigned keeps tolower defined for bytes above 127, as in UTF-8
    // names.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return s;
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> interleavedStereo, int sampleRate)
    : _name(std::move(name)), _samples(std::move(interleavedStereo)), _sampleRate(sampleRate) {
    // Drops a trailing half frame: 7 samples become 6, which is 3 frames.
    _samples.resize(_samples.size() - _samples.size() % kMixerChannels);
    _frames = (int64_t)_samples.size() / kMixerChannels;
}

// The file name is what marks a clip as streamed, so it must not be empty here.
AudioClip::AudioClip(std::string name, std::string file, int64_t frames, int sampleRate)
    : _name(std::move(name)), _file(std::move(file)), _frames(frames), _sampleRate(sampleRate) {}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, const std::string& name,
                                               int sampleRate, Loading loading) {
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(file, ec);
    // The size is asked for only if the time was read, because a successful second call would
    // clear the first error. With ec set the cache is neither searched nor filled, but decoding is
    // still tried.
    const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
    std::string ext = Lower(std::filesystem::path(file).extension().string());
    const bool stream = loading == Loading::Streamed && ext == ".ogg";
    // Name and rate are part of the key because a clip carries both. A WAV asked for as streamed
    // is decoded anyway, so it shares the entry of the decoded request.
    const std::string key = file + "|" + name + "|" + std::to_string(sampleRate) + (stream ? "|stream" : "");
    if (!ec) {
        std::lock_guard lock(Cache().mutex);
        auto it = Cache().clips.find(key);
        if (it != Cache().clips.end() && it->second.modified == modified && it->second.size == size)
            return it->second.clip;
    }
    std::shared_ptr<AudioClip> clip;
    std::vector<float> samples;
    if (stream)
        clip = OpenOggStream(file, name);
    else if ((ext == ".wav" && DecodeWav(file, sampleRate, samples)) ||
             (ext == ".ogg" && DecodeOgg(file, sampleRate, samples)))
        clip = std::make_shared<AudioClip>(name, std::move(samples), sampleRate);
    if (!clip) {
        Log::Warning("audio clip not readable: " + file);
        return nullptr;
    }
    if (!ec) {
        std::lock_guard lock(Cache().mutex);
        // The time and size were read before decoding, so if the file changed meanwhile the next
        // load sees a mismatch and reads it again.
        Cache().clips[key] = {modified, size, clip};
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath, int sampleRate, Loading loading) {
    auto file = Resources::Resolve(resourcePath, {".ogg", ".wav"});
    // An unresolved path returns null without a warning here; LoadFile logs only files it could
    // not read.
    if (!file)
        return nullptr;
    return LoadFile(*file, std::filesystem::path(resourcePath).filename().string(), sampleRate, loading);
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(const std::string& folder, int sampleRate,
                                                           Loading loading) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& path : Resources::List(folder))
        if (auto clip = Load(path, sampleRate, loading))
            clips.push_back(std::move(clip));
    return clips;
}

} // namespace qh
