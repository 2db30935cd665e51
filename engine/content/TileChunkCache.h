#pragma once
#include "engine/content/MapTiles.h"
#include "engine/render/PixelSnap.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace qh {

class SoftwareCanvas;

// The pictures of one tile layer, drawn in square chunks of tiles at the screen's scale and kept
// between frames: a frame copies a few chunk textures instead of scaling every tile. A chunk is
// made the first time it comes into view (its neighbours one a frame ahead of that), made again
// when one of its tiles changes, and dropped after a while out of view so a large map does not
// keep its whole picture. Only for scales at which a tile covers whole screen pixels: then a
// chunk shows exactly the pixels its tiles would.
class TileChunkCache {
public:
    // About this many screen pixels to a chunk side.
    static constexpr int CHUNK_PIXELS = 256;
    // Draws without a chunk for this many frames drop it.
    static constexpr int KEEP_FRAMES = 120;

    TileChunkCache();
    ~TileChunkCache();
    TileChunkCache(const TileChunkCache&) = delete;
    TileChunkCache& operator=(const TileChunkCache&) = delete;

    // Whether chunks can stand in for the tiles at this scale.
    static bool Fits(float pixelsPerUnit, int tileW, int tileH);

    // Draws what `snap` shows of the layer on a w x h screen through `r` (whose serial tells
    // renderers apart). False when chunks do not fit the scale: the caller draws the tiles.
    bool Draw(SDL_Renderer* r, std::uint64_t serial, const MapTiles& tiles, const TiledLayer& layer, int tileW,
              int tileH, const PixelSnap& snap, int w, int h);
    // The chunks the picture of the tile at (column, row) reaches are made again when next seen.
    void TileChanged(const MapTiles& tiles, const TiledLayer& layer, int tileW, int tileH, int column, int row);
    void Clear();

    // Chunks made since the cache began (tests: what a change makes again) and kept now.
    int chunksMade() const { return _made; }
    int chunksKept() const;

private:
    struct Chunk {
        SDL_Surface* pixels = nullptr;   // null for an empty chunk
        SDL_Texture* texture = nullptr;  // made from them when the renderer has to draw them
        bool made = false;  // baked for the current scale
        bool opaque = false;
        int lastDrawn = 0;
    };

    bool Prepare(std::uint64_t serial, const TiledLayer& layer, int tileW, int tileH,
                 float pixelsPerUnit);
    void Bake(Chunk& chunk, int cx, int cy, const MapTiles& tiles, const TiledLayer& layer, int tileW, int tileH);
    void Drop(Chunk& chunk);
    // Shows a chunk at `at`: blended straight into a software frame, else through its texture.
    void Show(SDL_Renderer* r, SDL_Surface* frame, Chunk& chunk, SDL_Point at, Uint8 alpha, const MapTiles& tiles,
              const TiledLayer& layer, int cx, int cy);
    // Into a software frame, tile by tile as the renderer would have blended each tile.
    bool BlendInto(SDL_Surface* frame, const Chunk& chunk, SDL_Point at, Uint8 alpha, const MapTiles& tiles,
                   const TiledLayer& layer, int cx, int cy) const;
    void DropStale();
    Vec2 ChunkCorner(const MapTiles& tiles, const TiledLayer& layer, int tileW, int tileH, int cx, int cy) const;

    std::unique_ptr<SoftwareCanvas> _canvas;
    std::vector<Chunk> _chunks;
    int _cols = 0, _rows = 0;     // chunks across and down
    int _tilesPerChunk = 1;
    int _chunkW = 0, _chunkH = 0; // pixels
    float _ppu = 0;
    std::uint64_t _serial = 0;
    int _frame = 0;
    int _made = 0;
};

} // namespace qh
