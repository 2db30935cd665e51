#include "engine/content/TileLayerRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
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

void TileLayerRenderer::Draw(SDL_Renderer* r, const Camera& cam, int w, int h) {
    _drawn = 0;
    Vec3 c = cam.gameObject()->transform().position();
    float halfH = cam.orthographicSize, halfW = cam.orthographicSize * (float)w / (float)h;
    // The visible part of the map in map pixels, widened by the largest tile of any tileset.
    Vec2 tl = tiles->coords.ToMap({c.x - halfW, c.y + halfH});
    Vec2 br = tiles->coords.ToMap({c.x + halfW, c.y - halfH});
    int maxW = tileWidth, maxH = tileHeight;
    for (const auto& ts : tiles->tilesets) {
        maxW = std::max(maxW, ts.tileWidth);
        maxH = std::max(maxH, ts.tileHeight);
    }
    int c0 = std::max(0, (int)std::floor((tl.x - layer.offsetX - maxW) / tileWidth));
    int c1 = std::min(layer.width - 1, (int)std::floor((br.x - layer.offsetX) / tileWidth));
    int r0 = std::max(0, (int)std::floor((tl.y - layer.offsetY) / tileHeight));
    int r1 = std::min(layer.height - 1, (int)std::floor((br.y - layer.offsetY + maxH) / tileHeight));
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            TileRef t = layer.TileAt(col, row);
            if (t.empty())
                continue;
            Vec2 bottomLeft{layer.offsetX + (float)(col * tileWidth),
                            layer.offsetY + (float)((row + 1) * tileHeight)};
            tiles->DrawTile(r, cam, w, h, t, bottomLeft, layer.opacity);
            ++_drawn;
        }
}

} // namespace qh
