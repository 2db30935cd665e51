#pragma once
#include "engine/core/Math.h"

namespace qh {

// Map pixels (origin top-left, y down) to world units (y up): one pixel is one unit, and the map
// pixel `origin` is the world's (0, 0). A map sets its origin with the float properties
// "originX" / "originY"; without them the map's top-left corner is the world origin.
struct MapCoordinates {
    Vec2 origin{};

    Vec2 ToWorld(Vec2 mapPixel) const { return {mapPixel.x - origin.x, origin.y - mapPixel.y}; }
    // A direction or an offset (no origin shift): only y turns round.
    static Vec2 ToWorldOffset(Vec2 mapOffset) { return {mapOffset.x, -mapOffset.y}; }
    Vec2 ToMap(Vec2 world) const { return {world.x + origin.x, origin.y - world.y}; }
};

} // namespace qh
