/*
 * Blends ARGB pictures into a software frame using one of two integer formulas, chosen to match
 * the renderer's result. The public functions work out which rectangle lands where, and BlendRect
 * checks it and runs ByShifts or ByDivisions over its rows. BlendClipped first cuts the rectangle
 * to the frame, while BlendTiles also splits it where the formula changes. No state is kept
 * between calls.
 */
#include "engine/render/SoftwareBlend.h"

#include <algorithm>

namespace qh {
namespace {
// x / 255 for x up to 255 * 255, without a division (so the loops below widen).
inline Uint32 Div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

// The row step is in bytes, but area.x is added after the cast and so counts pixels.
const Uint32* SourceRow(const SDL_Surface* s, const SDL_Rect& area, int y) {
    return (const Uint32*)((const Uint8*)s->pixels + (size_t)(area.y + y) * s->pitch) + area.x;
}
Uint32* TargetRow(SDL_Surface* s, SDL_Point at, int y) {
    return (Uint32*)((Uint8*)s->pixels + (size_t)(at.y + y) * s->pitch) + at.x;
}

// Every channel, the opacity too, weighed by the source's opacity a as (x * a >> 8) +
// (y * (255 - a) >> 8); fully opaque pixels are copied and fully clear ones skipped.
void ByShifts(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto, SDL_Point at) {
    const int w = area.w, h = area.h; // not read through the pixels' pointers, so the loop widens
    for (int y = 0; y < h; ++y) {
        // __restrict promises that the two rows do not overlap, so a surface must not be blended
        // onto an overlapping part of itself.
        const Uint32* __restrict src = SourceRow(from, area, y);
        Uint32* __restrict dst = TargetRow(onto, at, y);
        for (int x = 0; x < w; ++x) {
            const Uint32 s = src[x], d = dst[x];
            const Uint32 a = s >> 24, keep = 255 - a;
            const Uint32 da = ((255 * a) >> 8) + (((d >> 24) * keep) >> 8);
            // With a = 128, a source of 200 over 100 gives 100 + 49 = 149. The two weights add up
            // to 255, so a sum cannot spill into the next channel.
            const Uint32 dr = ((((s >> 16) & 0xFF) * a) >> 8) + ((((d >> 16) & 0xFF) * keep) >> 8);
            const Uint32 dg = ((((s >> 8) & 0xFF) * a) >> 8) + ((((d >> 8) & 0xFF) * keep) >> 8);
            const Uint32 db = (((s & 0xFF) * a) >> 8) + (((d & 0xFF) * keep) >> 8);
            const Uint32 blended = da << 24 | dr << 16 | dg << 8 | db;
            // The formula alone would lose a level at both ends: with a = 0 a target of 200 would
            // become 199, and with a = 255 a source of 255 would become 254. Choosing between
            // ready values, instead of branching around the work, suits a widened loop.
            dst[x] = a == 0 ? d : a == 255 ? s : blended;
        }
    }
}

// The opacity scaled by the modulation, the colour weighed by the opacity, then
// d = s + (255 - a) * d / 255 for every channel.
void ByDivisions(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto, SDL_Point at, Uint32 mod) {
    const int w = area.w, h = area.h;
    for (int y = 0; y < h; ++y) {
        const Uint32* __restrict src = SourceRow(from, area, y);
        Uint32* __restrict dst = TargetRow(onto, at, y);
        for (int x = 0; x < w; ++x) {
            const Uint32 s = src[x], d = dst[x];
            // An opaque pixel under mod 128 gets sa = 128; a source of 200 is then weighed to 100,
            // and a target of 100 adds 49, giving 149. A weighed colour is at most sa and the
            // target's share at most 255 - sa, so the sums stay within a byte.
            const Uint32 sa = Div255((s >> 24) * mod);
            // (Weighing an opaque colour by 255 leaves it as it is.)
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
}

bool Inside(const SDL_Rect& r, int w, int h) { return r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h; }

// The first grid line at or after v, and the last at or before v.
int LineFrom(int v, int origin, int cell) {
    int k = (v - origin) % cell;
    return k == 0 ? v : k > 0 ? v + cell - k : v - k;
}
int LineUpTo(int v, int origin, int cell) {
    int k = (v - origin) % cell;
    return k >= 0 ? v - k : v - k - cell;
}

} // namespace

bool BlendRect(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto, SDL_Point at, Uint8 alpha,
               BlendArithmetic arithmetic) {
    // All checks come before the first write, because the loops themselves test no bounds and take
    // each pixel as a 32-bit ARGB word.
    if (!from || !onto || from->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        onto->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(onto) || area.w < 0 || area.h < 0 ||
        !Inside(area, from->w, from->h) || !Inside({at.x, at.y, area.w, area.h}, onto->w, onto->h))
        return false;
    // ByShifts has no modulation, so an alpha below 255 goes to ByDivisions whatever was asked
    // for.
    if (alpha == 255 && arithmetic == BlendArithmetic::Shifts)
        ByShifts(from, area, onto, at);
    else
        ByDivisions(from, area, onto, at, alpha);
    return true;
}

bool BlendWithAlpha(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto, Uint8 alpha) {
    if (!onto || area.w != onto->w || area.h != onto->h)
        return false;
    return BlendRect(from, area, onto, {0, 0}, alpha, BlendArithmetic::Shifts);
}

BlendArithmetic ArithmeticOf(const SDL_Rect& dst, int w, int h, bool scaled, bool flipped, bool framesFormat) {
    // A scaled, unflipped 64x64 picture at (0, 0) takes divisions; moved to (-1, 0) it crosses the
    // edge and takes shifts.
    if (!framesFormat || (scaled && !flipped && Inside(dst, w, h)))
        return BlendArithmetic::Divisions;
    return BlendArithmetic::Shifts;
}

bool BlendClipped(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto, SDL_Point at, Uint8 alpha,
                  BlendArithmetic arithmetic) {
    if (!from || !onto)
        return false;
    const int x0 = std::max(at.x, 0), y0 = std::max(at.y, 0);
    const int x1 = std::min(at.x + area.w, onto->w), y1 = std::min(at.y + area.h, onto->h);
    if (x1 <= x0 || y1 <= y0)
        return false;
    // The source start moves by as much as was cut off: with at.x = -3, area.x = 10 and width 8,
    // columns 13 to 17 land at 0 to 4.
    SDL_Rect src{area.x + x0 - at.x, area.y + y0 - at.y, x1 - x0, y1 - y0};
    return BlendRect(from, src, onto, {x0, y0}, alpha, arithmetic);
}

bool BlendTiles(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto, SDL_Point at, Uint8 alpha,
                SDL_Point cell, SDL_Point gridOrigin, bool scaled) {
    if (!from || !onto || cell.x <= 0 || cell.y <= 0)
        return false;
    // What of the picture lands on the frame.
    SDL_Rect shown{std::max(at.x, 0), std::max(at.y, 0), 0, 0};
    shown.w = std::min(at.x + area.w, onto->w) - shown.x;
    shown.h = std::min(at.y + area.h, onto->h) - shown.y;
    if (shown.w <= 0 || shown.h <= 0)
        return false;
    const int W = onto->w, H = onto->h;
    const auto edge = BlendArithmetic::Shifts;
    auto part = [&](int x0, int y0, int x1, int y1, BlendArithmetic arithmetic) {
        x0 = std::max(x0, shown.x), y0 = std::max(y0, shown.y);
        x1 = std::min(x1, shown.x + shown.w), y1 = std::min(y1, shown.y + shown.h);
        // An empty part counts as done, or it would stop the chain of && below before the
        // remaining parts are drawn.
        if (x1 <= x0 || y1 <= y0)
            return true;
        SDL_Rect src{area.x + x0 - at.x, area.y + y0 - at.y, x1 - x0, y1 - y0};
        return BlendRect(from, src, onto, {x0, y0}, alpha, arithmetic);
    };
    // Tiles at their own size use shifts both inside and across the edge, so no split is needed.
    if (!scaled)
        return part(0, 0, W, H, edge);
    // The tiles wholly inside the frame.
    const int ix0 = LineFrom(0, gridOrigin.x, cell.x), ix1 = LineUpTo(W, gridOrigin.x, cell.x);
    const int iy0 = LineFrom(0, gridOrigin.y, cell.y), iy1 = LineUpTo(H, gridOrigin.y, cell.y);
    if (ix1 <= ix0 || iy1 <= iy0)
        return part(0, 0, W, H, edge);
    // The top and bottom strips take the full width and the side strips only the height between
    // them. The five parts therefore never overlap, which matters because a pixel blended twice
    // would come out too strong.
    return part(0, 0, W, iy0, edge) && part(0, iy1, W, H, edge) && part(0, iy0, ix0, iy1, edge) &&
           part(ix1, iy0, W, iy1, edge) && part(ix0, iy0, ix1, iy1, BlendArithmetic::Divisions);
}

} // namespace qh
