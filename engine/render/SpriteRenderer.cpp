/*
 * Turns a sprite, its transform and the main camera into a screen rectangle and queues the drawing
 * under a key of layer, order and height. Render does the geometry and the culling when it is
 * called; Draw runs later, when the queue is played. Draw first tries DrawKept, which blends a
 * ready-scaled picture into a software frame, and otherwise copies the texture through SDL.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScaledSpriteCache.h"
#include "engine/render/SoftwareBlend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteTextureCache.h"

#include <cmath>

namespace qh {
// Stores the index the name has now, so the layers should be defined before names are set.
void SpriteRenderer::SetSortingLayer(const std::string& name) {
    _sortingLayer = SortingLayers::IdOf(name);
}

const std::string& SpriteRenderer::sortingLayerName() const {
    return SortingLayers::NameOf(_sortingLayer);
}

Vec3 SpriteRenderer::LossyScale() const {
    Vec3 s{1, 1, 1};
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Vec3 l = t->localScale();
        s = {s.x * l.x, s.y * l.y, s.z * l.z};
    }
    return s;
}

std::optional<SDL_Rect> SpriteRenderer::ScreenRect(const Camera& cam, int screenW, int screenH) const {
    if (!sprite.Valid())
        return std::nullopt;
    Vec3 scale = LossyScale();
    // The camera shows 2 * orthographicSize units from top to bottom: 720 pixels at size 5 give 72
    // pixels per unit. With 36 picture pixels per unit and scale 1, each picture pixel covers 2
    // screen pixels.
    float unitsToPixels = (float)screenH / (2.f * cam.orthographicSize);
    float sx = unitsToPixels / sprite.pixelsPerUnit * std::abs(scale.x);
    float sy = unitsToPixels / sprite.pixelsPerUnit * std::abs(scale.y);
    if (sx <= 0 || sy <= 0)
        return std::nullopt;
    // A flip flag and a negative scale cancel each other out. Render works out its SDL flip by the
    // same test, and the two must agree or the picture would be mirrored about the wrong point.
    bool mirrorX = flipX != (scale.x < 0), mirrorY = flipY != (scale.y < 0);
    Vec2 at = cam.WorldToScreen(transform().position(), screenW, screenH);
    // The pivot is mirrored with the picture so that it stays on the object's position. For a
    // width of 20 and a pivot at 5, the mirrored pivot is 15; at 2 screen pixels each, an object
    // at x 100 puts the left edge at 70.
    float px = mirrorX ? (float)sprite.rect.w - sprite.pivot.x : sprite.pivot.x;
    float py = mirrorY ? (float)sprite.rect.h - sprite.pivot.y : sprite.pivot.y;
    // Rounded once here so every picture pixel covers the same number of screen pixels.
    SDL_Rect r;
    r.x = (int)std::lround(at.x - px * sx);
    r.y = (int)std::lround(at.y - py * sy);
    r.w = (int)std::lround((float)sprite.rect.w * sx);
    r.h = (int)std::lround((float)sprite.rect.h * sy);
    if (r.w <= 0 || r.h <= 0)
        return std::nullopt;
    return r;
}

void SpriteRenderer::Render(RenderQueue& queue) {
    Renderer* renderer = Renderer::Current();
    Camera* cam = Camera::main();
    if (!renderer || !cam || color.a <= 0.001f)
        return;
    auto dst = ScreenRect(*cam, renderer->width(), renderer->height());
    if (!dst)
        return;
    // Off-screen sprites cost nothing.
    if (dst->x >= renderer->width() || dst->y >= renderer->height() || dst->x + dst->w <= 0 ||
        dst->y + dst->h <= 0)
        return;
    const Texture* tex = SpriteTextureCache::Instance().Get(sprite.texture);
    if (!tex)
        return;
    Vec3 scale = LossyScale();
    int flip = ((flipX != (scale.x < 0)) ? SDL_FLIP_HORIZONTAL : 0) |
               ((flipY != (scale.y < 0)) ? SDL_FLIP_VERTICAL : 0);
    SDL_Rect src = sprite.rect;
    Color c = color;
    DrawKey key;
    key.space = 0;
    key.sortingLayer = _sortingLayer;
    key.order = sortingOrder;
    key.depth = transform().position().y;
    // Everything but the picture is copied, so the sprite may change or go before the queue is
    // played. The picture is held by plain pointer and must stay in the cache until then.
    queue.Submit(key, [tex, src, d = *dst, c, flip](SDL_Renderer* r) { Draw(r, tex, src, d, c, flip); });
}

void SpriteRenderer::Draw(SDL_Renderer* r, const Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Color c,
                          int flip) {
    const Uint8 red = ChannelByte(c.r), green = ChannelByte(c.g), blue = ChannelByte(c.b),
                alpha = ChannelByte(c.a);
    if (DrawKept(r, tex, src, dst, alpha, flip, red == 255 && green == 255 && blue == 255))
        return;
    SDL_Texture* t = tex->sdl();
    if (!t)
        return;
    // The tint and alpha stay on the texture, which other sprites share, so both are set before
    // each copy, even when white and opaque.
    SDL_SetTextureColorMod(t, red, green, blue);
    SDL_SetTextureAlphaMod(t, alpha);
    if (flip == 0)
        SDL_RenderCopy(r, t, &src, &dst);
    else
        SDL_RenderCopyEx(r, t, &src, &dst, 0, nullptr, (SDL_RendererFlip)flip);
}

bool SpriteRenderer::DrawKept(SDL_Renderer* r, const Texture* tex, const SDL_Rect& src, const SDL_Rect& dst,
                              Uint8 alpha, int flip, bool untinted) {
    // Only into a software frame, untinted, and only what the renderer would scale or mirror.
    const bool scaled = src.w != dst.w || src.h != dst.h;
    // An unscaled, unmirrored sprite gains nothing from a kept copy. These tests come first so
    // that the frame is asked for only when it may be used.
    if (!RenderCaches::enabled() || !untinted || (!scaled && flip == 0))
        return false;
    SDL_Surface* frame = Renderer::FlushedSoftwareFrame(r);
    if (!frame)
        return false;
    SDL_Surface* kept = ScaledSpriteCache::Instance().Get(tex->id(), tex->surface(), src, dst.w, dst.h, flip);
    if (!kept)
        return false;
    const auto arithmetic = ArithmeticOf(dst, frame->w, frame->h, scaled, flip != 0, true);
    // The kept picture already has the size of dst, so it is blended one to one, and its source
    // rectangle starts at 0, 0.
    BlendClipped(kept, {0, 0, dst.w, dst.h}, frame, {dst.x, dst.y}, alpha, arithmetic);
    return true;
}

} // namespace qh
