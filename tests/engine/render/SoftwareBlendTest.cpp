#include "engine/render/SoftwareBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>

namespace qh {
namespace {

SDL_Surface* Noise(int w, int h, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 v = rng();
            // Every opacity shows up, the fully clear and fully opaque ones often.
            Uint32 a = (x + y * w) % 256;
            if (x % 7 == 0)
                a = 0;
            if (x % 7 == 1)
                a = 255;
            ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] = a << 24 | (v & 0xFFFFFF);
        }
    return s;
}

// The blend gives the very pixels the software renderer gives for the same picture, with and
// without an alpha modulation, over a frame of every colour and opacity.
TEST(SoftwareBlend, MatchesTheSoftwareRendererToTheBit) {
    SDL_Surface* picture = Noise(40, 30, 1);
    for (int alpha : {255, 254, 200, 128, 1, 0}) {
        SDL_Surface* byRenderer = Noise(32, 24, 2);
        SDL_Surface* byBlend = SDL_DuplicateSurface(byRenderer);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(byRenderer);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t, (Uint8)alpha);
        SDL_Rect area{5, 3, 32, 24};
        SDL_RenderCopy(r, t, &area, nullptr);
        SDL_RenderPresent(r);
        ASSERT_TRUE(BlendWithAlpha(picture, area, byBlend, (Uint8)alpha));
        int differing = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) {
                Uint32 a = ((Uint32*)((Uint8*)byRenderer->pixels + y * byRenderer->pitch))[x];
                Uint32 b = ((Uint32*)((Uint8*)byBlend->pixels + y * byBlend->pitch))[x];
                differing += a != b;
            }
        EXPECT_EQ(differing, 0) << "alpha " << alpha;
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(byRenderer);
        SDL_FreeSurface(byBlend);
    }
    SDL_FreeSurface(picture);
}

// Rectangles that do not fit and pixel formats it does not know are left to the renderer.
TEST(SoftwareBlend, RefusesWhatItCannotDrawExactly) {
    SDL_Surface* picture = Noise(40, 30, 1);
    SDL_Surface* frame = Noise(32, 24, 2);
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 32, 24, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(BlendWithAlpha(picture, {10, 10, 32, 24}, frame, 255)); // reaches outside the picture
    EXPECT_FALSE(BlendWithAlpha(picture, {0, 0, 31, 24}, frame, 255));   // not the frame's size
    EXPECT_FALSE(BlendWithAlpha(picture, {0, 0, 32, 24}, other, 255));
    SDL_FreeSurface(other);
    SDL_FreeSurface(frame);
    SDL_FreeSurface(picture);
}

} // namespace
} // namespace qh
