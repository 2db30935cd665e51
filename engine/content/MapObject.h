#pragma once
#include "engine/content/MapProperties.h"
#include "engine/content/TiledMap.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace qh {

// What the map said about the object this sits on: its Tiled name, type (class), layer and
// properties, and its shape in world units. Game code reads the properties from here.
class MapObject : public Component {
public:
    int id = 0;             // Tiled object id, unique within the map
    std::string objectName; // as in the map (may be empty; the GameObject then has a made-up name)
    std::string type;       // Tiled "type" / "class"
    std::string layer;      // name of the object layer it came from
    TiledObject::Shape shape = TiledObject::Shape::Rectangle;
    Vec2 size{};               // rectangle, ellipse and tile objects, world units
    std::vector<Vec2> outline; // world units relative to the object's position (y up): the
                               // rectangle's corners, the polygon or the polyline; empty for points
    TileRef tile;              // tile objects
    MapProperties properties;

    const MapProperties& props() const { return properties; }
};

} // namespace qh
