#pragma once
#include "engine/core/Math.h"
#include "engine/render/RenderQueue.h"

#include <vector>

namespace qh {

class Texture;

// Screen rectangle in whole pixels, origin top left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Ready-made draw calls, so game code never talks to the renderer itself.
struct DrawCalls {
    // Fills the whole screen with a colour (alpha blended).
    static void ScreenFill(RenderQueue& queue, const DrawKey& key, Color color);
    // Draws a picture into one rectangle, tinted by the colour.
    static void TexturedRect(RenderQueue& queue, const DrawKey& key, const Texture* texture, PixelRect rect,
                             Color tint);
    // Draws a picture into each rectangle, tinted by the colour.
    static void TexturedRects(RenderQueue& queue, const DrawKey& key, const Texture* texture,
                              std::vector<PixelRect> rects, Color tint);
};

} // namespace qh
