/*
 * Renders sounds sample by sample into float buffers at kRate. AddTone and AddNoise grow the
 * buffer to fit, then add onto what is there, so layers can overlap and the sum may pass 1. The
 * remaining buffer functions change a whole buffer in place, and Normalize brings the peak back to
 * a chosen level.
 */
#include "Dsp.h"

#include <algorithm>

namespace gensound {

float Osc(Wave w, double phase, float duty) {
    // Floor wraps negative phases too: -0.25 becomes 0.75.
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine:
        return (float)std::sin(2 * kPi * p);
    case Wave::Square:
        return p < duty ? 1.0f : -1.0f;
    case Wave::Triangle:
        return (float)(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Saw:
        return (float)(2 * p - 1);
    case Wave::Noise:
        return 0;
    }
    return 0;
}

// Twelve notes double the frequency: 69 is 440 Hz, 81 is 880.
double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

int Samples(double seconds) {
    return (int)std::lround(seconds * kRate);
}

float Adsr::Held(double t) const {
    // For t from 0 on, the strict comparisons make an attack or decay of 0 skip its branch, so
    // neither division meets a zero.
    if (t < attack)
        return (float)(t / attack);
    if (t < attack + decay)
        return 1.0f - (1.0f - sustain) * (float)((t - attack) / decay);
    return sustain;
}

float Adsr::At(double t, double held) const {
    if (t < 0)
        return 0;
    if (t < held)
        return Held(t);
    // Release from wherever the held part ended.
    double r = (t - held) / std::max(release, 1e-4f);
    return r >= 1 ? 0.0f : Held(held) * (float)(1 - r);
}

namespace {

// Silence up to `end` (in samples) where the buffer is shorter.
void MakeRoom(Buffer& out, int end) {
    if ((int)out.size() < end)
        out.resize((size_t)end, 0.0f);
}

} // namespace

void AddTone(Buffer& out, double start, const ToneSpec& s, uint32_t noiseSeed) {
    const int first = Samples(start);
    const int count = Samples(s.env.Length(s.duration));
    MakeRoom(out, first + count);
    Noise noise(noiseSeed);
    double phase = 0;
    const double total = s.duration > 0 ? s.duration : 1e-3;
    for (int i = 0; i < count; ++i) {
        double t = (double)i / kRate;
        double f = s.freq;
        if (s.freqEnd > 0)
            f = s.freq + (s.freqEnd - s.freq) * std::min(1.0, t / total);
        if (s.vibratoDepth > 0)
            f *= std::pow(2.0, s.vibratoDepth * std::sin(2 * kPi * s.vibratoHz * t) / 12.0);
        // Adding up the phase keeps the wave continuous while the frequency moves; computing f * t
        // would make it jump.
        phase += f / kRate;
        float v = s.wave == Wave::Noise ? noise.Next() : Osc(s.wave, phase, s.duty);
        out[(size_t)(first + i)] += v * s.gain * s.env.At(t, s.duration);
    }
}

void AddNoise(Buffer& out, double start, const NoiseSpec& s) {
    const int first = Samples(start);
    const int count = Samples(s.env.Length(s.duration));
    MakeRoom(out, first + count);
    Noise noise(s.seed);
    float lp = 0;
    for (int i = 0; i < count; ++i) {
        double t = (double)i / kRate;
        double c = s.cutoff;
        if (s.cutoffEnd > 0)
            c = s.cutoff + (s.cutoffEnd - s.cutoff) * std::min(1.0, t / std::max(1e-3, s.duration));
        float a = (float)(1 - std::exp(-2 * kPi * c / kRate));
        float n = noise.Next();
        lp += a * (n - lp);
        // What the low-pass takes away is the high part, so the difference serves as a high-pass.
        float v = s.highpass ? n - lp : lp;
        out[(size_t)(first + i)] += v * s.gain * s.env.At(t, s.duration);
    }
}

void LowPass(Buffer& b, double cutoff) {
    float a = (float)(1 - std::exp(-2 * kPi * cutoff / kRate));
    float lp = 0;
    for (float& x : b) {
        lp += a * (x - lp);
        x = lp;
    }
}

void Echo(Buffer& b, double delaySeconds, float feedback, float mix, bool wrap) {
    const size_t d = (size_t)Samples(delaySeconds);
    if (d == 0 || b.empty())
        return;
    const size_t n = b.size();
    Buffer wet(n, 0.0f);
    // Run the loop several times over so the echoes from its end reach its start.
    const int passes = wrap ? 4 : 1;
    Buffer line(d, 0.0f);
    size_t w = 0;
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < n; ++i) {
            // The slot at w was written d samples ago; it is read before being overwritten with
            // the new input plus feedback.
            float delayed = line[w];
            line[w] = b[i] + delayed * feedback;
            w = (w + 1) % d;
            if (p == passes - 1)
                wet[i] = delayed;
        }
    for (size_t i = 0; i < n; ++i)
        b[i] += wet[i] * mix;
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float x : b)
        m = std::max(m, std::abs(x));
    // A silent or empty buffer has no peak to divide by and stays as it is.
    if (m <= 0)
        return;
    for (float& x : b)
        x *= peak / m;
}

void FadeEdges(Buffer& b, double seconds) {
    // Capped at half the buffer so the two fades never overlap. When n is above 0, the first and
    // last sample become exactly 0.
    const size_t n = std::min(b.size() / 2, (size_t)Samples(seconds));
    for (size_t i = 0; i < n; ++i) {
        float g = (float)i / (float)n;
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

} // namespace gensound
