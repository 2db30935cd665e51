/*
 * Keeps scaled and mirrored copies of picture areas, looked up by picture id, area, size and flip.
 * Get returns a kept copy or has Make build one, and stamps it with the current frame number.
 * EndFrame advances that number and at intervals has DropOlderThan free stale copies, so it must
 * run once per frame. The byte total follows each insertion and removal, which is what holds the
 * cache to its limit.
 */
#include "engine/render/ScaledSpriteCache.h"

#include <algorithm>

namespace qh {

ScaledSpriteCache& ScaledSpriteCache::Instance() {
    static ScaledSpriteCache cache;
    return cache;
}

ScaledSpriteCache::~ScaledSpriteCache() { Clear(); }

std::size_t ScaledSpriteCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.picture);
    // Multiplying between fields makes their order count, so swapping w and h normally gives
    // another hash. Collisions are harmless, as the map still compares whole keys.
    for (int v : {k.x, k.y, k.srcW, k.srcH, k.w, k.h, k.flip})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

SDL_Surface* ScaledSpriteCache::Make(SDL_Surface* picture, const SDL_Rect& area, int w, int h, int flip) {
    // A view of the picture's pixels, so its own blend settings stay untouched.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(picture->pixels, picture->w, picture->h, 32,
                                                           picture->pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = view && out;
    if (ok) {
        // Every pixel as it is, half-transparent ones too: the blend happens when shown.
        SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
        SDL_Rect from = area;
        ok = SDL_BlitScaled(view, &from, out, nullptr) == 0;
    }
    if (view)
        SDL_FreeSurface(view);
    if (!ok) {
        if (out)
            SDL_FreeSurface(out);
        return nullptr;
    }
    // The renderer scales first and mirrors the scaled picture.
    for (int y = 0; y < h; ++y) {
        Uint32* row = (Uint32*)((Uint8*)out->pixels + (size_t)y * out->pitch);
        if (flip & SDL_FLIP_HORIZONTAL)
            std::reverse(row, row + w);
    }
    if (flip & SDL_FLIP_VERTICAL)
        for (int y = 0; y < h / 2; ++y) {
            Uint32* top = (Uint32*)((Uint8*)out->pixels + (size_t)y * out->pitch);
            Uint32* bottom = (Uint32*)((Uint8*)out->pixels + (size_t)(h - 1 - y) * out->pitch);
            std::swap_ranges(top, top + w, bottom);
        }
    return out;
}

SDL_Surface* ScaledSpriteCache::Get(std::uint64_t pictureId, SDL_Surface* picture, const SDL_Rect& area, int w,
                                    int h, int flip) {
    // Make reads the pixels as 32-bit ARGB, so other formats are turned away here, as are empty
    // areas and those reaching outside the picture.
    if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || w <= 0 || h <= 0 || area.w <= 0 ||
        area.h <= 0 || area.x < 0 || area.y < 0 || area.x + area.w > picture->w || area.y + area.h > picture->h)
        return nullptr;
    const Key key{pictureId, area.x, area.y, area.w, area.h, w, h, flip};
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.lastShown = _frame;
        return it->second.pixels;
    }
    // Four bytes a pixel: 64 x 64 costs 16384, so 1536 such copies fill the limit. DropOlderThan
    // subtracts by the same formula, which keeps _bytes exact.
    const std::size_t cost = (std::size_t)w * (std::size_t)h * 4;
    // Copies already returned in this frame carry its number and survive, so their pointers stay
    // usable. If they alone fill the limit, the caller gets null.
    if (_bytes + cost > MAX_BYTES)
        DropOlderThan(_frame); // whatever this frame has not shown yet
    if (_bytes + cost > MAX_BYTES)
        return nullptr;
    SDL_Surface* pixels = Make(picture, area, w, h, flip);
    if (!pixels)
        return nullptr;
    // The cache owns the surface. Callers must not free it or keep it past the frame, since a
    // later cleanup may.
    _entries.emplace(key, Entry{pixels, _frame});
    _bytes += cost;
    ++_made;
    return pixels;
}

void ScaledSpriteCache::DropOlderThan(int frame) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.lastShown < frame) {
            _bytes -= (std::size_t)it->second.pixels->w * (std::size_t)it->second.pixels->h * 4;
            SDL_FreeSurface(it->second.pixels);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledSpriteCache::EndFrame() {
    ++_frame;
    // Looked over every 30 frames, not every frame.
    if (_frame % 30 == 0)
        DropOlderThan(_frame - KEEP_FRAMES);
}

void ScaledSpriteCache::Clear() {
    // No entry is stamped later than _frame, so this bound takes them all.
    DropOlderThan(_frame + 1);
    _bytes = 0;
}

} // namespace qh
