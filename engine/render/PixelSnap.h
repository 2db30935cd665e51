#pragma once
#include "engine/core/Math.h"

#include <cmath>

namespace qh {

// World units to whole screen pixels as the camera snaps them: the distance from an anchor point,
// scaled and rounded, plus a pixel offset. A camera anchors at its own position with the screen's
// middle as offset; a cached picture anchors at its own top-left corner with no offset.
struct PixelSnap {
    Vec2 anchor{};
    float pixelsPerUnit = 1;
    float offsetX = 0, offsetY = 0;

    Vec2 operator()(Vec2 world) const {
        return {std::round((world.x - anchor.x) * pixelsPerUnit) + offsetX,
                std::round(-(world.y - anchor.y) * pixelsPerUnit) + offsetY};
    }
};

// True when a length in screen pixels is a whole number of them (at least one).
inline bool WholePixels(float v) { return v >= 1.f && std::fabs(v - std::round(v)) < 1e-3f; }

} // namespace qh
