#pragma once
#include "engine/content/MapTiles.h"
#include "engine/core/Component.h"
#include "engine/render/Renderable.h"

#include <memory>

namespace qh {

// Draws one tile layer of a map: the tiles the main camera sees, at sorting layer and order
// taken from the layer's properties "sortingLayer" (default -100, below sprites) and
// "sortingOrder" (default: the layer's place in the map).
class TileLayerRenderer : public Component, public Renderable {
public:
    std::shared_ptr<const MapTiles> tiles;
    TiledLayer layer;                    // kind Tiles
    int tileWidth = 16, tileHeight = 16; // the map's grid
    int sortingLayer = -100;
    int sortingOrder = 0;

    void Render(RenderQueue& queue) override;
    // Number of tiles drawn in the last frame (tests and benchmarks).
    int drawnLastFrame() const { return _drawn; }

private:
    void Draw(SDL_Renderer* r, const class Camera& cam, int w, int h);
    int _drawn = 0;
};

} // namespace qh
