#pragma once
#include "engine/core/Math.h"

#include <algorithm>

namespace qh {

// Axis-aligned box in world units.
struct Bounds2D {
    Vec2 min{};
    Vec2 max{};

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    void Encapsulate(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // The centre nearest to `centre` for a box of half size `half` that stays inside; on an axis
    // where the box is wider than the bounds it is centred on them instead.
    Vec2 KeepInside(Vec2 centre, Vec2 half) const {
        auto axis = [](float c, float h, float lo, float hi) {
            return hi - lo <= 2 * h ? (lo + hi) * 0.5f : std::clamp(c, lo + h, hi - h);
        };
        return {axis(centre.x, half.x, min.x, max.x), axis(centre.y, half.y, min.y, max.y)};
    }
};

} // namespace qh
