/*
 * Each call only queues a closure; SDL is reached when the queue is flushed. Colours and
 * rectangles are stored in the closure, but a texture is held as a bare pointer and must live
 * until then.
 */
#include "engine/render/DrawCalls.h"

#include "engine/render/Texture.h"

namespace qh {
namespace {
void CopyInto(SDL_Renderer* r, const Texture* texture, const PixelRect* rects, size_t count, Color tint) {
    SDL_Texture* t = texture->sdl();
    if (!t) return;
    // SDL keeps the colour and alpha on the texture until they are changed, so both are set for
    // each draw and an earlier tint cannot carry over.
    SDL_SetTextureColorMod(t, ChannelByte(tint.r), ChannelByte(tint.g), ChannelByte(tint.b));
    SDL_SetTextureAlphaMod(t, ChannelByte(tint.a));
    for (size_t i = 0; i < count; ++i) {
        SDL_Rect dst{rects[i].x, rects[i].y, rects[i].w, rects[i].h};
        // The null source rectangle takes the whole picture, stretched to dst.
        SDL_RenderCopy(r, t, nullptr, &dst);
    }
}
} // namespace

void DrawCalls::ScreenFill(RenderQueue& queue, const DrawKey& key, Color c) {
    queue.Submit(key, [c](SDL_Renderer* r) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a));
        SDL_RenderFillRect(r, nullptr);
    });
}

void DrawCalls::TexturedRects(RenderQueue& queue, const DrawKey& key, const Texture* texture,
                              std::vector<PixelRect> rects, Color tint) {
    if (!texture || rects.empty()) return;
    queue.Submit(key, [texture, rects = std::move(rects), tint](SDL_Renderer* r) {
        CopyInto(r, texture, rects.data(), rects.size(), tint);
    });
}

void DrawCalls::TexturedRect(RenderQueue& queue, const DrawKey& key, const Texture* texture, PixelRect rect,
                             Color tint) {
    if (!texture) return;
    queue.Submit(key, [texture, rect, tint](SDL_Renderer* r) { CopyInto(r, texture, &rect, 1, tint); });
}

} // namespace qh
