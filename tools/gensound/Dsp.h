#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

// Small synthesis kit for the placeholder sounds. Everything is deterministic: the same build
// writes the same files, so asset stamps and traces stay stable.
namespace gensound {

inline constexpr int kRate = 48000;
inline constexpr double kPi = 3.14159265358979323846;
using Buffer = std::vector<float>;

// Repeatable white noise (no library generator: their output may differ between versions).
class Noise {
public:
    explicit Noise(uint32_t seed = 1) : _state(seed ? seed : 1) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return (float)((double)_state / 4294967295.0 * 2.0 - 1.0);
    }

private:
    uint32_t _state;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One sample of a waveform at phase in cycles.
float Osc(Wave w, double phase, float duty = 0.5f);
double MidiToHz(double note);
int Samples(double seconds);

// Attack-decay-sustain-release envelope; `held` seconds before the release starts.
struct Adsr {
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
    float At(double t, double held) const;
    float Held(double t) const;
    double Length(double held) const { return held + release; }
};

// A tone with a linear frequency glide, added into `out` (mono) at `start` seconds.
struct ToneSpec {
    Wave wave = Wave::Sine;
    double freq = 440, freqEnd = 0; // freqEnd 0: no glide
    double duration = 0.2;          // seconds held before the release
    float gain = 0.5f;
    float duty = 0.5f;
    float vibratoHz = 0, vibratoDepth = 0; // depth in semitones
    Adsr env{};
};
void AddTone(Buffer& out, double start, const ToneSpec& spec, uint32_t noiseSeed = 7);

// Noise burst through a one-pole low-pass that moves from cutoff to cutoffEnd.
struct NoiseSpec {
    double duration = 0.1;
    float gain = 0.5f;
    double cutoff = 4000, cutoffEnd = 0;
    bool highpass = false;
    Adsr env{0.001f, 0.05f, 0.3f, 0.05f};
    uint32_t seed = 3;
};
void AddNoise(Buffer& out, double start, const NoiseSpec& spec);

void LowPass(Buffer& b, double cutoff);
// Feedback echo; `wrap` treats the buffer as a loop so the echo tail rings into its beginning.
void Echo(Buffer& b, double delaySeconds, float feedback, float mix, bool wrap);
// Scales so the loudest sample reaches `peak`.
void Normalize(Buffer& b, float peak);
void FadeEdges(Buffer& b, double seconds);

} // namespace gensound
