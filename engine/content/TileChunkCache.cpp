/*
 * Bakes a tile layer into chunk surfaces and shows those surfaces frame after frame. Draw lets
 * Prepare match the chunk grid to scale and renderer, bakes chunks that are missing and passes the
 * visible ones to Show, which writes into a software frame or copies a texture made from the
 * surface. Surfaces survive a change of renderer, textures do not. TileChanged and DropStale just
 * drop chunks; a later Draw that reaches them bakes them again.
 */
#include "engine/content/TileChunkCache.h"

#include "engine/render/Renderer.h"
#include "engine/render/SoftwareBlend.h"
#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>

namespace qh {
namespace {

// Rounds up for a >= 0 and b > 0: CeilDiv(33, 16) is 48 / 16 = 3, while CeilDiv(0, 16) stays 0, so
// tiles no larger than the grid add no extra cells.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

} // namespace

TileChunkCache::TileChunkCache() = default;

TileChunkCache::~TileChunkCache() { Clear(); }

bool TileChunkCache::Fits(float ppu, int tileW, int tileH) {
    return tileW > 0 && tileH > 0 && WholePixels(ppu * (float)tileW) && WholePixels(ppu * (float)tileH);
}

void TileChunkCache::Drop(Chunk& chunk) {
    Renderer::DestroyTexture(chunk.texture, _serial);
    if (chunk.pixels)
        SDL_FreeSurface(chunk.pixels);
    // Resetting also clears made, which is what gets the chunk baked again.
    chunk = Chunk{};
}

void TileChunkCache::Clear() {
    for (Chunk& c : _chunks)
        Drop(c);
    _chunks.clear();
    _cols = _rows = 0;
    _ppu = 0;
}

int TileChunkCache::chunksKept() const {
    return (int)std::count_if(_chunks.begin(), _chunks.end(), [](const Chunk& c) { return c.pixels != nullptr; });
}

bool TileChunkCache::Prepare(std::uint64_t serial, const TiledLayer& layer, int tileW, int tileH,
                             float ppu) {
    if (!Fits(ppu, tileW, tileH))
        return false;
    if (serial != _serial) {
        // The old renderer freed its textures; only forget them. The pictures stay good.
        for (Chunk& c : _chunks)
            c.texture = nullptr;
        // Set after the old pointers are cleared, because Drop passes _serial to DestroyTexture
        // with whatever texture a chunk still holds.
        _serial = serial;
    }
    // Only the scale is compared, so a layer given another size or grid needs a Clear before the
    // next Draw.
    if (ppu == _ppu && !_chunks.empty())
        return true;
    Clear();
    _ppu = ppu;
    const int tilePx = (int)std::round(ppu * (float)tileW), tilePy = (int)std::round(ppu * (float)tileH);
    // Picks the tile count nearest to CHUNK_PIXELS: 48-pixel tiles give 256 / 48 = 5.33, so 5
    // tiles and a 240-pixel side. Tiles of 600 pixels give 0.43, which is raised to 1.
    _tilesPerChunk = std::max(1, (int)std::lround((float)CHUNK_PIXELS / (float)std::max(tilePx, tilePy)));
    _chunkW = _tilesPerChunk * tilePx;
    _chunkH = _tilesPerChunk * tilePy;
    // An empty layer still gets one chunk, so _chunks is not empty and the next Prepare can return
    // early.
    _cols = CeilDiv(std::max(layer.width, 1), _tilesPerChunk);
    _rows = CeilDiv(std::max(layer.height, 1), _tilesPerChunk);
    _chunks.assign((size_t)_cols * _rows, Chunk{});
    if (!_canvas || _canvas->surface()->w != _chunkW || _canvas->surface()->h != _chunkH)
        _canvas = std::make_unique<SoftwareCanvas>(_chunkW, _chunkH);
    return _canvas->ok();
}

// The chunk's top-left corner in world units. With 5 tiles of 16 map pixels to a chunk, chunk
// column 2 starts at map x 160 plus the layer's offset.
Vec2 TileChunkCache::ChunkCorner(const MapTiles& tiles, const TiledLayer& layer, int tileW, int tileH, int cx,
                                 int cy) const {
    return tiles.coords.ToWorld({layer.offsetX + (float)(cx * _tilesPerChunk * tileW),
                                 layer.offsetY + (float)(cy * _tilesPerChunk * tileH)});
}

void TileChunkCache::Bake(Chunk& chunk, int cx, int cy, const MapTiles& tiles, const TiledLayer& layer, int tileW,
                          int tileH) {
    Drop(chunk);
    // Set even if nothing gets drawn, so an empty chunk is not baked anew on every frame.
    chunk.made = true;
    ++_made;
    _canvas->Clear();
    // Snapping relative to the chunk's own corner puts its first tile at the canvas origin.
    const PixelSnap local{ChunkCorner(tiles, layer, tileW, tileH, cx, cy), _ppu, 0, 0};
    // Tiles taller or wider than the grid reach into this chunk from the cells left and below.
    const SDL_Point most = tiles.LargestTile(tileW, tileH);
    const bool overlapping = most.x > tileW || most.y > tileH;
    const int n = _tilesPerChunk;
    // A tile 40 wide on a grid of 16 overhangs by 24, or CeilDiv(24, 16) = 2 cells, so the scan
    // starts two columns before the chunk. Rows are extended downwards in the same way.
    const int c0 = std::max(0, cx * n - CeilDiv(most.x - tileW, tileW)), c1 = std::min(layer.width, cx * n + n);
    const int r0 = cy * n, r1 = std::min(layer.height, cy * n + n + CeilDiv(most.y - tileH, tileH));
    bool any = false;
    for (int row = r0; row < r1; ++row)
        for (int col = c0; col < c1; ++col) {
            TileRef t = layer.TileAt(col, row);
            int index = t.empty() ? -1 : tiles.TilesetIndex(t.gid);
            if (index < 0 || !tiles.images[index])
                continue;
            SDL_Texture* tex = _canvas->TextureOf(tiles.images[index]->Picture());
            if (!tex)
                continue;
            // Cells of one size never overlap: each tile's pixels go in as they are, half-transparent
            // ones too, and the layer's opacity applies once when the chunk is shown.
            SDL_SetTextureBlendMode(tex, overlapping ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            // Tiles stand on the bottom of their cell, hence row + 1: row 0 on a 16-pixel grid
            // stands at y 16, and a taller tile extends upwards from there.
            Vec2 bottomLeft{layer.offsetX + (float)(col * tileW), layer.offsetY + (float)((row + 1) * tileH)};
            tiles.DrawTile(_canvas->sdl(), tex, local, t, bottomLeft, 1.f);
            any = true;
        }
    if (!any || _canvas->Empty())
        return;
    chunk.opaque = _canvas->Opaque();
    // The canvas is shared by the chunks and cleared by the next Bake, so the result is copied
    // out. If the copy fails, pixels is null and the chunk counts as empty.
    chunk.pixels = SDL_DuplicateSurface(_canvas->surface());
}

bool TileChunkCache::Draw(SDL_Renderer* r, std::uint64_t serial, const MapTiles& tiles, const TiledLayer& layer,
                          int tileW, int tileH, const PixelSnap& snap, int w, int h) {
    if (!Prepare(serial, layer, tileW, tileH, snap.pixelsPerUnit))
        return false;
    ++_frame;
    // The chunks on screen, and one more ring that is made ahead, one chunk a frame.
    Vec2 first = snap(ChunkCorner(tiles, layer, tileW, tileH, 0, 0));
    // Finds the chunks along one axis. With firstPx -300, size 256 and screen 800, lo is
    // floor(1.17) - 1 = 0 and hi is floor(4.29) + 1 = 5, before clamping to the grid. A grid far
    // off screen ends with lo above hi, so the loops do nothing.
    auto range = [](float firstPx, int size, int screen, int count, int& lo, int& hi) {
        lo = (int)std::floor((-firstPx) / (float)size) - 1;
        hi = (int)std::floor(((float)screen - firstPx) / (float)size) + 1;
        lo = std::max(lo, 0);
        hi = std::min(hi, count - 1);
    };
    int x0, x1, y0, y1;
    range(first.x, _chunkW, w, _cols, x0, x1);
    range(first.y, _chunkH, h, _rows, y0, y1);
    bool bakedAhead = false;
    const Uint8 alpha = ChannelByte(layer.opacity);
    // In software the chunks go straight into the frame, after what was queued before the layer.
    SDL_Surface* frame = Renderer::FlushedSoftwareFrame(r);
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) {
            Chunk& chunk = _chunks[(size_t)cy * _cols + cx];
            Vec2 at = snap(ChunkCorner(tiles, layer, tileW, tileH, cx, cy));
            SDL_Rect dst{(int)at.x, (int)at.y, _chunkW, _chunkH};
            bool onScreen = dst.x < w && dst.y < h && dst.x + dst.w > 0 && dst.y + dst.h > 0;
            if (!chunk.made) {
                // Visible chunks are baked at once, however many there are; the ring gets one per
                // Draw, which spreads its cost over frames.
                if (!onScreen && bakedAhead)
                    continue;
                bakedAhead = bakedAhead || !onScreen;
                Bake(chunk, cx, cy, tiles, layer, tileW, tileH);
            }
            // Ring chunks are stamped too, so those just outside the view do not go stale.
            chunk.lastDrawn = _frame;
            if (onScreen && chunk.pixels)
                Show(r, frame, chunk, {dst.x, dst.y}, alpha, tiles, layer, cx, cy);
        }
    // Checking every 30th draw means a chunk goes 121 to 150 draws after it was last stamped.
    if (_frame % 30 == 0)
        DropStale();
    return true;
}

bool TileChunkCache::BlendInto(SDL_Surface* frame, const Chunk& chunk, SDL_Point at, Uint8 alpha,
                               const MapTiles& tiles, const TiledLayer& layer, int cx, int cy) const {
    // Only cells that hold their tile alone: larger tiles reach over their neighbours.
    const int tileW = _chunkW / _tilesPerChunk, tileH = _chunkH / _tilesPerChunk;
    for (const auto& ts : tiles.tilesets)
        if (ts.tileWidth > tiles.tilesets.front().tileWidth || ts.tileHeight > tiles.tilesets.front().tileHeight)
            return false;
    for (int j = 0; j < _tilesPerChunk; ++j)
        for (int i = 0; i < _tilesPerChunk; ++i) {
            TileRef t = layer.TileAt(cx * _tilesPerChunk + i, cy * _tilesPerChunk + j);
            int index = t.empty() ? -1 : tiles.TilesetIndex(t.gid);
            if (index < 0)
                continue;
            const TiledTileset& ts = tiles.tilesets[index];
            SDL_Surface* picture = tiles.images[index] ? tiles.images[index]->Picture() : nullptr;
            if (!picture)
                continue;
            SDL_Rect cell{at.x + i * tileW, at.y + j * tileH, tileW, tileH};
            const bool scaled = ts.tileWidth != tileW || ts.tileHeight != tileH;
            // Chosen per tile from its clipping, scaling, flips and pixel format, so neighbouring
            // cells can get different arithmetic.
            const auto arithmetic = ArithmeticOf(cell, frame->w, frame->h, scaled, t.flipH || t.flipV || t.flipD,
                                                 picture->format->format == frame->format->format);
            BlendClipped(chunk.pixels, {i * tileW, j * tileH, tileW, tileH}, frame, {cell.x, cell.y}, alpha,
                         arithmetic);
        }
    return true;
}

void TileChunkCache::Show(SDL_Renderer* r, SDL_Surface* frame, Chunk& chunk, SDL_Point at, Uint8 alpha,
                          const MapTiles& tiles, const TiledLayer& layer, int cx, int cy) {
    // An opaque chunk at full alpha hides what lies behind it, so a plain copy gives the same
    // result as blending.
    const bool copy = chunk.opaque && alpha == 255;
    SDL_Rect dst{at.x, at.y, _chunkW, _chunkH};
    if (frame) {
        if (copy) {
            SDL_SetSurfaceBlendMode(chunk.pixels, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(chunk.pixels, nullptr, frame, &dst);
            return;
        }
        if (BlendInto(frame, chunk, at, alpha, tiles, layer, cx, cy))
            return;
    }
    // Made on first need, so chunks that go straight into a software frame get no texture. A
    // failed creation is tried again on the next draw.
    if (!chunk.texture)
        chunk.texture = SDL_CreateTextureFromSurface(r, chunk.pixels);
    if (!chunk.texture)
        return;
    SDL_SetTextureBlendMode(chunk.texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(chunk.texture, alpha);
    SDL_RenderCopy(r, chunk.texture, nullptr, &dst);
}

void TileChunkCache::DropStale() {
    for (Chunk& c : _chunks)
        if (c.made && _frame - c.lastDrawn > KEEP_FRAMES)
            Drop(c);
}

void TileChunkCache::TileChanged(const MapTiles& tiles, const TiledLayer& layer, int tileW, int tileH, int column,
                                 int row) {
    if (_chunks.empty() || column < 0 || row < 0 || column >= layer.width || row >= layer.height)
        return;
    // The tile's picture reaches up and right of its cell by as much as the largest tile.
    const SDL_Point most = tiles.LargestTile(tileW, tileH);
    const int n = _tilesPerChunk;
    // Mirrors the range in Bake. A 40-wide largest tile on a grid of 16 at column 9 reaches column
    // 11, so with 5 tiles to a chunk, chunk columns 9 / 5 = 1 to 11 / 5 = 2 are dropped. Using the
    // largest tile also covers the picture of the tile that was replaced.
    const int lastCol = column + CeilDiv(most.x - tileW, tileW), firstRow = row - CeilDiv(most.y - tileH, tileH);
    for (int cy = std::max(0, firstRow) / n; cy <= std::min(_rows - 1, row / n); ++cy)
        for (int cx = std::max(0, column) / n; cx <= std::min(_cols - 1, lastCol / n); ++cx)
            Drop(_chunks[(size_t)cy * _cols + cx]);
}

} // namespace qh
