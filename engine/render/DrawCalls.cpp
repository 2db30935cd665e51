#include "engine/render/DrawCalls.h"

#include "engine/render/Texture.h"

#include <cmath>

namespace qh {
namespace {
Uint8 Byte(float v) { return (Uint8)std::lround(Clamp01(v) * 255); }
} // namespace

void DrawCalls::ScreenFill(RenderQueue& queue, const DrawKey& key, Color c) {
    queue.Submit(key, [c](SDL_Renderer* r) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_RenderFillRect(r, nullptr);
    });
}

void DrawCalls::TexturedRects(RenderQueue& queue, const DrawKey& key, const Texture* texture,
                              std::vector<PixelRect> rects, Color tint) {
    if (!texture || rects.empty()) return;
    queue.Submit(key, [texture, rects = std::move(rects), tint](SDL_Renderer* r) {
        SDL_Texture* t = texture->sdl();
        if (!t) return;
        SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
        SDL_SetTextureAlphaMod(t, Byte(tint.a));
        for (const PixelRect& d : rects) {
            SDL_Rect dst{d.x, d.y, d.w, d.h};
            SDL_RenderCopy(r, t, nullptr, &dst);
        }
    });
}

} // namespace qh
