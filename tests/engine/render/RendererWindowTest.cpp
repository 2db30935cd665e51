#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace qh {
namespace {

// The window shows the frame at the largest whole-pixel scale that fits, each screen pixel a
// square of window pixels, centred with black bars; a window smaller than the frame gets it
// shrunk to fit.
TEST(RendererWindow, ShowsTheFrameAtWholePixelScaleBetweenBars) {
    Renderer renderer(4, 3, true, "test");
    ASSERT_TRUE(renderer.hasWindow());
    SDL_Renderer* r = renderer.sdl();
    struct Case {
        int windowW, windowH;
        int scale, left, top; // the picture's place in the window
    } cases[] = {{8, 6, 2, 0, 0}, {13, 12, 3, 0, 1}, {4, 3, 1, 0, 0}, {20, 7, 2, 6, 0}};
    for (const Case& c : cases) {
        SDL_SetWindowSize(renderer.window(), c.windowW, c.windowH);
        renderer.BeginFrame(Color::Black());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                SDL_SetRenderDrawColor(r, (Uint8)(40 + x * 50), (Uint8)(60 + y * 60), 7, 255);
                SDL_RenderDrawPoint(r, x, y);
            }
        renderer.EndFrame();
        SDL_Surface* ws = SDL_GetWindowSurface(renderer.window());
        ASSERT_NE(ws, nullptr);
        ASSERT_EQ(ws->w, c.windowW);
        auto at = [&](int x, int y) {
            Uint32 px = *(Uint32*)((Uint8*)ws->pixels + y * ws->pitch + x * 4);
            Uint8 cr, cg, cb;
            SDL_GetRGB(px, ws->format, &cr, &cg, &cb);
            return std::make_tuple((int)cr, (int)cg, (int)cb);
        };
        for (int y = 0; y < c.windowH; ++y)
            for (int x = 0; x < c.windowW; ++x) {
                int sx = (x - c.left) / c.scale, sy = (y - c.top) / c.scale;
                bool inside = x >= c.left && y >= c.top && sx < 4 && sy < 3;
                auto want = inside ? std::make_tuple(40 + sx * 50, 60 + sy * 60, 7) : std::make_tuple(0, 0, 0);
                ASSERT_EQ(at(x, y), want) << "window " << c.windowW << "x" << c.windowH << " at " << x << ", " << y;
            }
    }
}

} // namespace
} // namespace qh
