/*
 * Works out the world rectangle a map shows, and finds the component holding it in a loaded scene.
 */
#include "engine/content/MapBounds.h"

#include "engine/content/MapCoordinates.h"
#include "engine/content/TiledMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qh {

Bounds2D MapBounds::Of(const TiledMap& map, const MapCoordinates& coords) {
    const MapProperties& p = map.properties;
    float x = p.GetFloat("boundsX"), y = p.GetFloat("boundsY");
    // The default size reaches the map's far edge: 40 tiles of 16 pixels with boundsX 32 leave a
    // width of 608.
    float w = p.GetFloat("boundsWidth", (float)(map.width * map.tileWidth) - x);
    float h = p.GetFloat("boundsHeight", (float)(map.height * map.tileHeight) - y);
    // Map y runs down: the rectangle's top edge is the world's upper bound.
    Vec2 topLeft = coords.ToWorld({x, y}), bottomRight = coords.ToWorld({x + w, y + h});
    return {{topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}};
}

const MapBounds* MapBounds::Find(const Scene* scene) {
    if (!scene)
        return nullptr;
    // Only root objects are searched, and one being destroyed is skipped so its bounds are not
    // picked up.
    for (const auto& go : scene->objects())
        if (!go->transform().parent() && !go->IsBeingDestroyed())
            if (const auto* b = go->GetComponent<MapBounds>())
                return b;
    return nullptr;
}

} // namespace qh
