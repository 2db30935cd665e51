#pragma once
#include "engine/content/MapTiles.h"
#include "engine/content/TileChunkCache.h"
#include "engine/core/Component.h"
#include "engine/render/Renderable.h"

#include <memory>

namespace qh {

// Draws one tile layer of a map: the tiles the main camera sees, at sorting layer and order
// taken from the layer's properties "sortingLayer" (default -100, below sprites) and
// "sortingOrder" (default: the layer's place in the map). The tiles' pictures are kept in
// chunks between frames (see TileChunkCache); change tiles through SetTile so the chunks follow.
class TileLayerRenderer : public Component, public Renderable {
public:
    std::shared_ptr<const MapTiles> tiles;
    TiledLayer layer;                    // kind Tiles
    int tileWidth = 16, tileHeight = 16; // the map's grid
    int sortingLayer = -100;
    int sortingOrder = 0;

    void Render(RenderQueue& queue) override;
    // Puts a tile (raw gid with Tiled's flip bits, 0 for none) into a cell of the layer.
    void SetTile(int column, int row, uint32_t gid);
    // Number of tiles in view in the last frame (tests and benchmarks), counted when asked.
    int drawnLastFrame() const;
    const TileChunkCache& chunks() const { return _chunks; }

private:
    struct View {
        int c0, c1, r0, r1;
    };
    View VisibleCells(const class Camera& cam, int w, int h) const;
    void Draw(SDL_Renderer* r, const class Camera& cam, int w, int h);
    View _lastView{0, -1, 0, -1};
    TileChunkCache _chunks;
};

} // namespace qh
