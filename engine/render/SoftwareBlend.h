#pragma once
#include <SDL.h>

namespace qh {

// Blends the rectangle `area` of `from` over the whole of `onto` (the same size), both 32-bit
// ARGB, each source pixel's opacity first scaled by alpha / 255 (below 255): the arithmetic of the
// software renderer for a picture with its own opacity per pixel drawn under an alpha
// modulation, so the result is the same to the bit, only in a loop the compiler can widen.
// False (nothing drawn) when the surfaces do not fit that.
bool BlendWithAlpha(const SDL_Surface* from, const SDL_Rect& area, SDL_Surface* onto, Uint8 alpha);

} // namespace qh
