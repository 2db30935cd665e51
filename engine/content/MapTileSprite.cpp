/*
 * Queues one map tile as a draw command; the tile is drawn when the queue calls the submitted
 * function.
 */
#include "engine/content/MapTileSprite.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"

namespace qh {

void MapTileSprite::Render(RenderQueue& queue) {
    Camera* cam = Camera::main();
    Renderer* renderer = Renderer::Current();
    if (!cam || !renderer || !tiles || tile.empty())
        return;
    Vec3 at = transform().position();
    DrawKey key;
    key.sortingLayer = sortingLayer;
    key.order = sortingOrder;
    // Depth is the tile's bottom edge: centre y 3 with height 2 sorts by 2.
    key.depth = at.y - size.y * 0.5f;
    int w = renderer->width(), h = renderer->height();
    Vec2 bottomLeft = tiles->coords.ToMap({at.x - size.x * 0.5f, at.y - size.y * 0.5f});
    // tiles and tile are read through this when the function runs, so the component must still
    // exist then.
    queue.Submit(key, [this, cam, w, h, bottomLeft](SDL_Renderer* r) {
        tiles->DrawTile(r, *cam, w, h, tile, bottomLeft, 1.f);
    });
}

} // namespace qh
