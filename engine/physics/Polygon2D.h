#pragma once
#include "engine/core/Math.h"

#include <vector>

namespace qh {

// Plane polygon helpers for turning map outlines into the convex pieces the physics needs.
class Polygon2D {
public:
    // Positive when the points run counter-clockwise (y up).
    static float SignedArea(const std::vector<Vec2>& points);
    static bool IsConvex(const std::vector<Vec2>& points);
    // Drops repeated and collinear points; the result runs counter-clockwise.
    static std::vector<Vec2> Clean(const std::vector<Vec2>& points);
    // Splits a simple polygon (convex or not, either winding) into counter-clockwise triangles.
    // Returns nothing when the outline is degenerate or crosses itself.
    static std::vector<std::vector<Vec2>> Triangulate(const std::vector<Vec2>& points);
    // Convex pieces of at most maxVertices points: the polygon itself when it already is one.
    static std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& points, int maxVertices = 8);
};

} // namespace qh
