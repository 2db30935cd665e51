#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Bounds2D.h"

namespace qh {

class Scene;
struct MapCoordinates;
struct TiledMap;

// The part of the world a map scene shows, in world units: the whole map, or the rectangle its
// float properties "boundsX", "boundsY", "boundsWidth", "boundsHeight" give (map pixels, like a
// Tiled rectangle) when a map has margins that should stay out of view. Sits on the SceneRoot;
// a camera that follows something in the scene keeps its view inside.
class MapBounds : public Component {
public:
    Bounds2D world;

    static Bounds2D Of(const TiledMap& map, const MapCoordinates& coords);
    // The bounds of a loaded scene, or null when it was not built from a map.
    static const MapBounds* Find(const Scene* scene);
};

} // namespace qh
