/*
 * Maps linear progress to eased progress, with both ends pinned to exactly 0 and 1.
 */
#pragma once
#include <cmath>

namespace qh {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCirc,
    OutCirc,
    OutExpo,
    InExpo
};

// u is elapsed / duration in [0, 1].
inline float Evaluate(Ease ease, float u) {
    constexpr float pi = 3.14159265358979f;
    // The exponential curves miss their ends: OutExpo gives about 0.999 at u = 1 and InExpo about
    // 0.001 at u = 0. These early returns make a tween land exactly on its end value.
    if (u <= 0)
        return 0;
    if (u >= 1)
        return 1;
    switch (ease) {
    case Ease::Linear:
        return u;
    case Ease::InSine:
        return 1 - std::cos(u * pi / 2);
    case Ease::OutSine:
        return std::sin(u * pi / 2);
    case Ease::InOutSine:
        return -(std::cos(pi * u) - 1) / 2;
    case Ease::InQuad:
        return u * u;
    case Ease::OutQuad:
        return u * (2 - u);
    case Ease::InOutQuad:
        // Two parabolas meet at 0.5: u = 0.25 gives 0.125 and u = 0.75 gives 0.875.
        return u < 0.5f ? 2 * u * u : 1 - std::pow(-2 * u + 2, 2.f) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - u * u);
    case Ease::OutCirc:
        return std::sqrt(1 - (u - 1) * (u - 1));
    case Ease::OutExpo:
        return 1 - std::pow(2.f, -10 * u);
    case Ease::InExpo:
        return std::pow(2.f, 10 * u - 10);
    }
    return u;
}

} // namespace qh
