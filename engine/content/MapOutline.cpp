/*
 * Turns a Tiled object into a world position and an outline around it. Corners and anchor are
 * first laid out unturned in map pixels, then rotated about the object's x, y, and only then
 * flipped to y up.
 */
#include "engine/content/MapOutline.h"

#include <cmath>

namespace qh {
namespace {

constexpr int kEllipseSides = 16;
constexpr float kPi = 3.14159265358979f;

} // namespace

MapOutline MapOutline::Of(const TiledObject& obj, Vec2 layerOffset, const MapCoordinates& coords) {
    Vec2 origin{obj.x + layerOffset.x, obj.y + layerOffset.y};
    float rad = obj.rotation * kPi / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Map pixels relative to the object's x, y, turned clockwise on screen (y points down).
    auto turn = [&](Vec2 d) { return Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs}; };

    std::vector<Vec2> local; // map pixels relative to origin, unturned
    Vec2 anchor{};           // the standing point, same frame
    float w = obj.width, h = obj.height;
    switch (obj.shape) {
    case TiledObject::Shape::Rectangle:
        local = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        anchor = {w / 2, h / 2};
        break;
    case TiledObject::Shape::Tile: // Tiled anchors tile objects at their bottom-left corner
        local = {{0, -h}, {w, -h}, {w, 0}, {0, 0}};
        anchor = {w / 2, -h / 2};
        break;
    case TiledObject::Shape::Ellipse:
        for (int i = 0; i < kEllipseSides; ++i) {
            // Walks the ellipse in 16 steps: with w = 20 and h = 10, step 0 is (20, 5) and step 4
            // is (10, 10).
            float a = 2 * kPi * (float)i / kEllipseSides;
            local.push_back({w / 2 + w / 2 * std::cos(a), h / 2 + h / 2 * std::sin(a)});
        }
        anchor = {w / 2, h / 2};
        break;
    case TiledObject::Shape::Polygon:
    case TiledObject::Shape::Polyline:
        // The anchor stays at (0, 0), so the position is the object's own x, y.
        local = obj.points;
        break;
    case TiledObject::Shape::Point:
        break;
    }
    MapOutline out;
    out.size = {w, h};
    // A 20 by 10 rectangle at (100, 50) turned 90 degrees has its anchor (10, 5) turned to (-5,
    // 10), so it stands at (95, 60) on the map.
    Vec2 standMap = origin + turn(anchor);
    out.position = coords.ToWorld(standMap);
    for (Vec2 p : local)
        out.outline.push_back(MapCoordinates::ToWorldOffset(turn(p) - turn(anchor)));
    return out;
}

bool MapOutline::IsAxisAligned(const std::vector<Vec2>& box) {
    if (box.size() != 4)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        Vec2 a = box[i], b = box[(i + 1) % 4];
        // A side fails only if it runs along neither axis. The tolerance absorbs rounding, so a
        // rectangle turned by 90 degrees still passes.
        if (std::fabs(a.x - b.x) > 1e-3f && std::fabs(a.y - b.y) > 1e-3f)
            return false;
    }
    return true;
}

} // namespace qh
