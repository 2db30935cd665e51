#pragma once
#include <cstdint>
#include <random>

namespace qh {

// The one source of randomness, so a headless run with the same seed repeats exactly.
class Random {
public:
    static void Seed(uint64_t seed) { Engine().seed(seed); }
    // Uniform in [min, max).
    static float Range(float min, float max) {
        return std::uniform_real_distribution<float>(min, max)(Engine());
    }
    // Uniform integer in [min, max) (max exclusive), min when the range is empty.
    static int RangeInt(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(Engine());
    }
    static float Value() { return Range(0.f, 1.f); }
    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine{20261223u};
        return engine;
    }
};

} // namespace qh
