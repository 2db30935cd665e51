// Cost of the mixer: one second of output with the game's worst case of two cross-fading music
// voices and a full pool of five effects, mixed in device-sized blocks. The "realtime" counter is
// the fraction of one second of wall time the second of audio took to mix.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace qh;

namespace {

std::shared_ptr<AudioClip> Need(const char* path, AudioClip::Loading loading = AudioClip::Loading::Decoded) {
    auto clip = AudioClip::Load(path, kMixerSampleRate, loading);
    if (!clip)
        clip = std::make_shared<AudioClip>(path, std::vector<float>((size_t)kMixerSampleRate * 2, 0.1f));
    return clip;
}

void MixOneSecond(benchmark::State& state, float musicPitch,
                  AudioClip::Loading music = AudioClip::Loading::Decoded) {
    AudioMixer mixer;
    auto start = [&](std::shared_ptr<AudioClip> clip, float pitch, float volume) {
        Voice& v = *mixer.Get(mixer.CreateVoice());
        v.clip = std::move(clip);
        v.pitch = pitch;
        v.volume = volume;
        v.loop = true; // effects loop here so the pool stays full for the whole second
        v.playing = true;
    };
    start(Need("Audio/BGM/Village", music), musicPitch, 0.4f);
    start(Need("Audio/BGM/Cave", music), musicPitch, 0.3f);
    for (const char* se : {"Audio/SE/system_fanfare", "Audio/SE/effect_slash", "Audio/SE/system_pi_high",
                           "Audio/SE/effect_fire", "Audio/SE/system_gameover"})
        start(Need(se), 1.0f, 0.7f);

    const int block = (int)state.range(0);
    std::vector<float> out((size_t)block * 2);
    for (auto _ : state) {
        for (int done = 0; done < kMixerSampleRate; done += block) {
            mixer.Mix(out.data(), std::min(block, kMixerSampleRate - done));
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    // One second of audio per iteration: seconds spent / seconds mixed.
    state.counters["realtime"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MixSecond_SevenVoices(benchmark::State& state) {
    MixOneSecond(state, 1.0f);
}
void BM_MixSecond_SevenVoicesFastPitch(benchmark::State& state) {
    MixOneSecond(state, 1.15f);
}

// The game's way: both music voices read their Ogg files block by block while mixing.
void BM_MixSecond_SevenVoicesStreamedMusic(benchmark::State& state) {
    MixOneSecond(state, 1.0f, AudioClip::Loading::Streamed);
}

} // namespace

BENCHMARK(BM_MixSecond_SevenVoices)->Arg(1024)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixSecond_SevenVoicesFastPitch)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixSecond_SevenVoicesStreamedMusic)->Arg(1024)->Unit(benchmark::kMicrosecond);
