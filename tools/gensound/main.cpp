// Writes the placeholder music and effects of the game: every clip name the game addresses,
// as Audio/BGM/<name>.ogg and Audio/SE/<name>.wav below the asset folder given as argument.
// `gensound --report` prints a line of measurements per clip instead; `gensound --ogg-effects DIR`
// writes the effects as Ogg Vorbis too, for the browser build's download (the game takes either).
#include "AudioFileWriter.h"
#include "Effects.h"
#include "Music.h"
#include "game/audio/AUDIO.h"
#include "game/audio/TypingBeeps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace gensound;

namespace {

// Written beside the target and renamed, so a reader never sees half a file.
template <class W> bool WriteAtomically(const fs::path& target, W write) {
    fs::path tmp = target;
    tmp += ".tmp";
    if (!write(tmp.string()))
        return false;
    std::error_code ec;
    fs::rename(tmp, target, ec);
    return !ec;
}

// A clip of another format under the same name would be found first and shadow this one.
void RemoveOtherFormats(const fs::path& dir, const std::string& name, const std::string& keep) {
    for (const char* ext : {".ogg", ".wav"})
        if (keep != ext) {
            std::error_code ec;
            fs::remove(dir / (name + ext), ec);
        }
}

bool WriteMusic(const fs::path& dir, const std::string& name) {
    auto song = MusicByName(name);
    if (!song) {
        std::fprintf(stderr, "gensound: no music composed for '%s'\n", name.c_str());
        return false;
    }
    Buffer stereo = RenderSong(*song);
    RemoveOtherFormats(dir, name, ".ogg");
    return WriteAtomically(dir / (name + ".ogg"),
                           [&](const std::string& p) { return WriteOgg(p, stereo, 0.3f); });
}

// Effects as Ogg: the mono clip on both channels, a quarter of the size of the WAV or less.
constexpr float kEffectOggQuality = 0.4f;

bool WriteEffect(const fs::path& dir, const std::string& name, bool asOgg) {
    auto effect = EffectByName(name);
    if (!effect) {
        std::fprintf(stderr, "gensound: no recipe for effect '%s'\n", name.c_str());
        return false;
    }
    if (asOgg) {
        Buffer stereo(effect->size() * 2);
        for (size_t i = 0; i < effect->size(); ++i)
            stereo[2 * i] = stereo[2 * i + 1] = (*effect)[i];
        RemoveOtherFormats(dir, name, ".ogg");
        return WriteAtomically(dir / (name + ".ogg"),
                               [&](const std::string& p) { return WriteOgg(p, stereo, kEffectOggQuality); });
    }
    RemoveOtherFormats(dir, name, ".wav");
    return WriteAtomically(dir / (name + ".wav"), [&](const std::string& p) { return WriteWav(p, *effect); });
}

// One line per clip: length, loudness, brightness (zero crossings per second) and, for music,
// the jump between the last and first frame, which is heard as a click where the loop restarts.
void Report(const std::string& name, const Buffer& b, int channels) {
    const size_t frames = b.size() / (size_t)channels;
    double sum = 0;
    float peak = 0;
    size_t crossings = 0;
    for (size_t i = 0; i < frames; ++i) {
        const float x = b[i * (size_t)channels];
        sum += (double)x * x;
        peak = std::max(peak, std::abs(x));
        if (i > 0 && (b[(i - 1) * (size_t)channels] < 0) != (x < 0))
            ++crossings;
    }
    const double seconds = (double)frames / kRate;
    const float seam = channels == 2 && frames > 0 ? std::abs(b[0] - b[(frames - 1) * 2]) : 0.0f;
    std::printf("%-26s %6.2f s  rms %.3f  peak %.2f  zc/s %6.0f  seam %.3f\n", name.c_str(), seconds,
                std::sqrt(sum / (double)std::max<size_t>(frames, 1)), peak, (double)crossings / seconds,
                seam);
}

int ReportAll() {
    for (const char* name : AUDIO::ALL_BGM)
        if (auto song = MusicByName(name))
            Report(name, RenderSong(*song), 2);
    for (const char* name : AUDIO::ALL_SE)
        if (auto e = EffectByName(name))
            Report(name, *e, 1);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--report")
        return ReportAll();
    const bool oggEffects = argc == 3 && std::string(argv[1]) == "--ogg-effects";
    if (argc != 2 && !oggEffects) {
        std::fprintf(stderr, "usage: gensound [--ogg-effects] ASSET_DIR | --report\n");
        return 2;
    }
    const fs::path root = argv[argc - 1];
    const fs::path bgm = root / "Audio" / "BGM", se = root / "Audio" / "SE";
    std::error_code ec;
    fs::create_directories(bgm, ec);
    fs::create_directories(se, ec);
    if (ec) {
        std::fprintf(stderr, "gensound: cannot create %s\n", se.string().c_str());
        return 1;
    }
    bool ok = true;
    for (const char* name : AUDIO::ALL_BGM)
        ok = WriteMusic(bgm, name) && ok;
    for (const char* name : AUDIO::ALL_SE)
        ok = WriteEffect(se, name, oggEffects) && ok;
    for (const char* name : qh::TypingBeeps::NAMES)
        ok = WriteEffect(se, name, oggEffects) && ok;
    if (!ok)
        return 1;
    std::printf("gensound: %zu music loops, %zu effects in %s\n", AUDIO::ALL_BGM.size(),
                AUDIO::ALL_SE.size() + qh::TypingBeeps::NAMES.size(), (root / "Audio").string().c_str());
    return 0;
}
