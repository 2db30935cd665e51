#pragma once
#include "engine/content/MapCoordinates.h"
#include "engine/content/TiledMap.h"
#include "engine/content/TilesetImage.h"
#include "engine/render/PixelSnap.h"

#include <memory>
#include <vector>

namespace qh {

class Camera;

// The tilesets of one loaded map with their pictures, shared by its tile layers and tile objects.
struct MapTiles {
    std::vector<TiledTileset> tilesets;
    std::vector<std::shared_ptr<TilesetImage>> images; // one per tileset, null when it has none
    MapCoordinates coords;

    // Which tileset (index) holds gid, or -1.
    int TilesetIndex(uint32_t gid) const;
    // Draws one tile whose bottom-left corner is at the given map pixel.
    void DrawTile(SDL_Renderer* r, const Camera& cam, int screenW, int screenH, const TileRef& tile,
                  Vec2 bottomLeft, float opacity) const;
    // The same with the tileset picture `texture` made for `r` by the caller (null: the shared one)
    // and any snapping.
    void DrawTile(SDL_Renderer* r, SDL_Texture* texture, const PixelSnap& snap, const TileRef& tile,
                  Vec2 bottomLeft, float opacity) const;
    // The largest tile of any tileset, at least the grid's size: how far a tile reaches out of its cell.
    SDL_Point LargestTile(int gridW, int gridH) const;
};

} // namespace qh
