#pragma once
#include <SDL.h>

#include <string_view>

namespace qh {

// A 3x5 block font for the placeholder adverts' labels (digits and the few capitals they use),
// so the stand-in draws readable text without a font file.
class PixelFont {
public:
    // Width in pixels of a text at a block size.
    static int Width(std::string_view text, int block);
    // Draws with the renderer's current colour; (x, y) is the top left corner.
    static void Draw(SDL_Renderer* r, std::string_view text, int x, int y, int block);
};

} // namespace qh
