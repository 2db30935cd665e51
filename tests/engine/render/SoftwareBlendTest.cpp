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

// Pixels that differ between two surfaces of the same size.
int Differing(const SDL_Surface* a, const SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            n += ((const Uint32*)((const Uint8*)a->pixels + y * a->pitch))[x] !=
                 ((const Uint32*)((const Uint8*)b->pixels + y * b->pitch))[x];
    return n;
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
        EXPECT_EQ(Differing(byRenderer, byBlend), 0) << "alpha " << alpha;
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(byRenderer);
        SDL_FreeSurface(byBlend);
    }
    SDL_FreeSurface(picture);
}

// A picture the renderer draws scaled inside the frame, in the frame's pixel format or another, it
// blends with divisions: the same pixels as BlendRect with that arithmetic on the picture at the
// size shown.
TEST(SoftwareBlend, ScaledPicturesBlendWithDivisions) {
    SDL_Surface* picture = Noise(8, 6, 3);
    struct Case {
        int scale;
        Uint32 format;
    } cases[] = {{2, SDL_PIXELFORMAT_ARGB8888}, {3, SDL_PIXELFORMAT_ARGB8888}, {2, SDL_PIXELFORMAT_ABGR8888},
                 {3, SDL_PIXELFORMAT_ABGR8888}};
    for (const Case& c : cases) {
        SDL_Surface* source = SDL_ConvertSurfaceFormat(picture, c.format, 0);
        const int w = 8 * c.scale, h = 6 * c.scale;
        // The picture at the size shown, pixel for pixel as the renderer samples it.
        SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(picture, nullptr, shown, nullptr);
        SDL_Surface* byRenderer = Noise(w + 4, h + 4, 4);
        SDL_Surface* byBlend = SDL_DuplicateSurface(byRenderer);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(byRenderer);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, source);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{2, 2, w, h};
        SDL_RenderCopy(r, t, nullptr, &dst);
        SDL_RenderPresent(r);
        EXPECT_EQ(ArithmeticOf(dst, w + 4, h + 4, c.scale > 1, false, c.format == SDL_PIXELFORMAT_ARGB8888),
                  BlendArithmetic::Divisions);
        ASSERT_TRUE(BlendRect(shown, {0, 0, w, h}, byBlend, {2, 2}, 255, BlendArithmetic::Divisions));
        EXPECT_EQ(Differing(byRenderer, byBlend), 0)
            << "scale " << c.scale << ", " << SDL_GetPixelFormatName(c.format);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(byRenderer);
        SDL_FreeSurface(byBlend);
        SDL_FreeSurface(shown);
        SDL_FreeSurface(source);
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
