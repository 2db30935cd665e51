#pragma once
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// In-memory clips at the mixer rate: a ramp makes every frame's position readable from its value.
inline std::shared_ptr<qh::AudioClip> ConstantClip(const std::string& name, double seconds,
                                                   float value = 0.5f) {
    const size_t frames = (size_t)std::llround(seconds * qh::kMixerSampleRate);
    return std::make_shared<qh::AudioClip>(name, std::vector<float>(frames * 2, value));
}

inline std::shared_ptr<qh::AudioClip> RampClip(const std::string& name, size_t frames) {
    std::vector<float> s(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        s[2 * i] = (float)i / (float)frames;      // left rises
        s[2 * i + 1] = -(float)i / (float)frames; // right falls
    }
    return std::make_shared<qh::AudioClip>(name, std::move(s));
}
