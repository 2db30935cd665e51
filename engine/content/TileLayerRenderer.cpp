/*
 * Submits a whole tile layer as one draw, then works out the visible cells when the queue runs it
 * and shows them from the chunk cache or tile by tile. SetTile changes a cell and tells the cache,
 * so both paths show the same tiles.
 */
#include "engine/content/TileLayerRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace qh {

void TileLayerRenderer::Render(RenderQueue& queue) {
    Camera* cam = Camera::main();
    Renderer* renderer = Renderer::Current();
    if (!cam || !renderer || !tiles || !layer.visible)
        return;
    DrawKey key;
    key.sortingLayer = sortingLayer;
    key.order = sortingOrder;
    int w = renderer->width(), h = renderer->height();
    queue.Submit(key, [this, cam, w, h](SDL_Renderer* r) { Draw(r, *cam, w, h); });
}

void TileLayerRenderer::SetTile(int column, int row, uint32_t gid) {
    if (column < 0 || row < 0 || column >= layer.width || row >= layer.height)
        return;
    layer.data[(size_t)row * layer.width + column] = gid;
    if (tiles)
        _chunks.TileChanged(*tiles, layer, tileWidth, tileHeight, column, row);
}

TileLayerRenderer::View TileLayerRenderer::VisibleCells(const Camera& cam, int w, int h) const {
    Vec3 c = cam.gameObject()->transform().position();
    float halfH = cam.orthographicSize, halfW = cam.orthographicSize * (float)w / (float)h;
    // The visible part of the map in map pixels, widened by the largest tile of any tileset.
    Vec2 tl = tiles->coords.ToMap({c.x - halfW, c.y + halfH});
    Vec2 br = tiles->coords.ToMap({c.x + halfW, c.y - halfH});
    SDL_Point most = tiles->LargestTile(tileWidth, tileHeight);
    // Widened on one side per axis: wide tiles reach right, so columns start early, and tall ones
    // reach up, so rows end late. With tl.x 100, 16-pixel tiles and no offset, the first column is
    // floor(84 / 16) = 5, although column 6 is the first one on screen.
    return {std::max(0, (int)std::floor((tl.x - layer.offsetX - most.x) / tileWidth)),
            std::min(layer.width - 1, (int)std::floor((br.x - layer.offsetX) / tileWidth)),
            std::max(0, (int)std::floor((tl.y - layer.offsetY) / tileHeight)),
            std::min(layer.height - 1, (int)std::floor((br.y - layer.offsetY + most.y) / tileHeight))};
}

void TileLayerRenderer::Draw(SDL_Renderer* r, const Camera& cam, int w, int h) {
    const View v = VisibleCells(cam, w, h);
    const PixelSnap snap = cam.Snap(w, h);
    Renderer* renderer = Renderer::Current();
    // Stored before the chunk path can return, so drawnLastFrame works for both paths.
    _lastView = v;
    if (RenderCaches::enabled() && renderer &&
        _chunks.Draw(r, renderer->serial(), *tiles, layer, tileWidth, tileHeight, snap, w, h))
        return;
    // Reached when caching is off or the cache refuses the scale. Opacity then applies to each
    // tile, not once per chunk.
    for (int row = v.r0; row <= v.r1; ++row)
        for (int col = v.c0; col <= v.c1; ++col) {
            TileRef t = layer.TileAt(col, row);
            if (t.empty())
                continue;
            Vec2 bottomLeft{layer.offsetX + (float)(col * tileWidth), layer.offsetY + (float)((row + 1) * tileHeight)};
            tiles->DrawTile(r, nullptr, snap, t, bottomLeft, layer.opacity);
        }
}

int TileLayerRenderer::drawnLastFrame() const {
    int n = 0;
    // Counts the widened margin too. Before the first Draw the view runs from 0 to -1, which gives
    // 0.
    for (int row = _lastView.r0; row <= _lastView.r1; ++row)
        for (int col = _lastView.c0; col <= _lastView.c1; ++col)
            n += !layer.TileAt(col, row).empty();
    return n;
}

} // namespace qh
