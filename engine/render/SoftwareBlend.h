#pragma once
#include <SDL.h>

namespace qh {

// Blending a picture with its own opacity per pixel into a software frame with the arithmetic of
// the software renderer itself, so the result is the same to the bit, only in loops the compiler
// can widen. Both surfaces 32-bit ARGB. The renderer has two: a picture drawn at its own size
// without an alpha modulation is blended with whole-byte shifts (Shifts); a scaled one, or any
// under an alpha modulation below 255, with divisions by 255 (Divisions).
enum class BlendArithmetic { Shifts, Divisions };

// Blends the rectangle `area` of `from` onto `onto` with its top-left corner at `at`, each source
// pixel's opacity first scaled by alpha / 255. The rectangle must lie inside both surfaces; false
// (nothing drawn) when it does not or the formats are not ARGB. Below 255, alpha always blends
// with divisions.
bool BlendRect(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto, SDL_Point at, Uint8 alpha,
               BlendArithmetic arithmetic);

// Blends the rectangle `area` of `from` over the whole of `onto` (the same size).
bool BlendWithAlpha(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto, Uint8 alpha);

// The arithmetic the renderer uses for one picture it draws at `dst` on a w x h frame: scaled and
// unflipped wholly inside the frame, divisions; a picture in the frame's own pixel format
// (`framesFormat`) at its own size, reaching over the frame's edge or flipped (those it scales and
// turns apart first), shifts. (A picture of another format at its own size goes through a third
// way of its own, which this takes for divisions: one level off in half-transparent pixels.)
BlendArithmetic ArithmeticOf(const SDL_Rect& dst, int w, int h, bool scaled, bool flipped, bool framesFormat);

// A picture made of tiles of `cell` pixels, one of their corners at `gridOrigin` on `onto`, that the
// renderer would have drawn tile by tile (`scaled` when each tile was stretched to its cell, none
// flipped): each tile blended as the renderer blends it (ArithmeticOf). Blends `area` of `from` at
// `at`, clipped to `onto`; false when nothing fits.
bool BlendTiles(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto, SDL_Point at, Uint8 alpha,
                SDL_Point cell, SDL_Point gridOrigin, bool scaled);
// One rectangle of `from` (`area`) at `at` on `onto`, clipped to `onto`; false when nothing fits.
bool BlendClipped(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto, SDL_Point at, Uint8 alpha,
                  BlendArithmetic arithmetic);

} // namespace qh
