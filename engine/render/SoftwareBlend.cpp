#include "engine/render/SoftwareBlend.h"

namespace qh {
namespace {
// x / 255 for x up to 255 * 255, without a division (so the loop below widens).
inline Uint32 Div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

// Without a modulation the renderer blends with whole-byte shifts instead, every channel (its
// opacity too) weighed by the source's opacity a as (x * a >> 8) + (y * (255 - a) >> 8), and copies
// fully opaque pixels and skips fully clear ones.
bool BlendOpaque(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto) {
    const int w = area.w, h = area.h;
    for (int y = 0; y < h; ++y) {
        const Uint32* __restrict src = (const Uint32*)((const Uint8*)from->pixels + (size_t)(area.y + y) * from->pitch) + area.x;
        Uint32* __restrict dst = (Uint32*)((Uint8*)onto->pixels + (size_t)y * onto->pitch);
        for (int x = 0; x < w; ++x) {
            const Uint32 s = src[x], d = dst[x];
            const Uint32 a = s >> 24, keep = 255 - a;
            const Uint32 da = ((255 * a) >> 8) + (((d >> 24) * keep) >> 8);
            const Uint32 dr = ((((s >> 16) & 0xFF) * a) >> 8) + ((((d >> 16) & 0xFF) * keep) >> 8);
            const Uint32 dg = ((((s >> 8) & 0xFF) * a) >> 8) + ((((d >> 8) & 0xFF) * keep) >> 8);
            const Uint32 db = (((s & 0xFF) * a) >> 8) + (((d & 0xFF) * keep) >> 8);
            const Uint32 blended = da << 24 | dr << 16 | dg << 8 | db;
            dst[x] = a == 0 ? d : a == 255 ? s : blended;
        }
    }
    return true;
}

} // namespace

bool BlendWithAlpha(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto, Uint8 alpha) {
    if (!from || !onto || from->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        onto->format->format != SDL_PIXELFORMAT_ARGB8888 || area.w != onto->w || area.h != onto->h || area.x < 0 ||
        area.y < 0 || area.x + area.w > from->w || area.y + area.h > from->h || SDL_MUSTLOCK(onto))
        return false;
    if (alpha == 255)
        return BlendOpaque(from, area, onto);
    const Uint32 mod = alpha;
    const int w = area.w, h = area.h; // not read through the pixels' pointers, so the loop widens
    for (int y = 0; y < h; ++y) {
        const Uint32* __restrict src = (const Uint32*)((const Uint8*)from->pixels + (size_t)(area.y + y) * from->pitch) + area.x;
        Uint32* __restrict dst = (Uint32*)((Uint8*)onto->pixels + (size_t)y * onto->pitch);
        for (int x = 0; x < w; ++x) {
            const Uint32 s = src[x], d = dst[x];
            const Uint32 sa = Div255((s >> 24) * mod);
            // sa is below 255 here: the colour is weighed by it first.
            const Uint32 sr = Div255(((s >> 16) & 0xFF) * sa), sg = Div255(((s >> 8) & 0xFF) * sa),
                         sb = Div255((s & 0xFF) * sa);
            const Uint32 keep = 255 - sa;
            const Uint32 da = sa + Div255(keep * (d >> 24));
            const Uint32 dr = sr + Div255(keep * ((d >> 16) & 0xFF));
            const Uint32 dg = sg + Div255(keep * ((d >> 8) & 0xFF));
            const Uint32 db = sb + Div255(keep * (d & 0xFF));
            dst[x] = da << 24 | dr << 16 | dg << 8 | db;
        }
    }
    return true;
}

} // namespace qh
