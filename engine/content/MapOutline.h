#pragma once
#include "engine/content/MapCoordinates.h"
#include "engine/content/TiledMap.h"

#include <vector>

namespace qh {

// Where a map object stands in the world and its outline around that point.
// Rectangles, ellipses and tile objects stand at their centre; points, polygons and polylines at
// their Tiled x, y. Tiled's rotation (clockwise, about x, y) is applied to the outline.
struct MapOutline {
    Vec2 position{};           // world units
    Vec2 size{};               // unrotated width and height
    std::vector<Vec2> outline; // world units relative to position, y up

    static MapOutline Of(const TiledObject& obj, Vec2 layerOffset, const MapCoordinates& coords);
    static bool IsAxisAligned(const std::vector<Vec2>& box);
};

} // namespace qh
