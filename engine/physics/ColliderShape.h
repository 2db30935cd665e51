#pragma once
#include "engine/core/Math.h"

#include <vector>

namespace qh {

// One convex piece of a collider, in world units relative to the collider's object.
struct ColliderShape {
    enum class Kind { Polygon, Circle, Edge };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points; // polygon: convex, counter-clockwise, 3..8 points; edge: 2 points
    Vec2 center{};            // circle
    float radius = 0;         // circle
};

} // namespace qh
