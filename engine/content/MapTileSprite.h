#pragma once
#include "engine/content/MapTiles.h"
#include "engine/core/Component.h"
#include "engine/render/Renderable.h"

#include <memory>

namespace qh {

// A tile object of a map drawn where its object stands (its centre), sorted with the sprites:
// sorting layer from the object's "sortingLayer" property (default 0), lower objects in front.
class MapTileSprite : public Component, public Renderable {
public:
    std::shared_ptr<const MapTiles> tiles;
    TileRef tile;
    Vec2 size{}; // world units
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Render(RenderQueue& queue) override;
};

} // namespace qh
