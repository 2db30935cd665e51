#include "engine/render/ScaledSpriteCache.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace qh;

namespace {

// Pixels of every colour and opacity, the fully clear and fully opaque ones often.
Uint32 Noise(int x, int y, unsigned seed) {
    std::mt19937 rng(seed * 7919u + (unsigned)(y * 131 + x));
    const Uint32 v = rng();
    Uint32 a = (Uint32)(x * 37 + y * 11) % 256;
    if (x % 5 == 0)
        a = 0;
    if (x % 5 == 1)
        a = 255;
    return a << 24 | (v & 0xFFFFFF);
}

// A 64 x 48 software frame at 3 screen pixels per world unit, a half-transparent noise picture
// over all of it and one sprite (a 7 x 9 part of a noise sheet) drawn on top.
class ScaledSpriteCacheTest : public ::testing::Test {
protected:
    test::TempAssets assets;
    Engine engine;
    Renderer renderer{64, 48, false};
    Scene* scene = nullptr;
    SpriteRenderer* sprite = nullptr;

    void SetUp() override {
        SpriteTextureCache::Instance().Clear();
        ScaledSpriteCache::Instance().Clear();
        assets.Png("sheet.png", 12, 10, [](int x, int y) { return Noise(x, y, 1); });
        assets.Png("ground.png", 64, 48, [](int x, int y) { return Noise(x, y, 2); });
        engine.scenes().RegisterBuilder("S", [](Scene&) {});
        scene = engine.scenes().LoadSceneNow("S");
        Camera* cam = scene->CreateObject("Main Camera")->AddComponent<Camera>();
        cam->orthographicSize = 8;
        cam->background = Color{0.2f, 0.5f, 0.7f, 1};
        GameObject* ground = scene->CreateObject("ground");
        auto* g = ground->AddComponent<SpriteRenderer>();
        g->sprite = Sprite::WholeWithPivot(assets.Path("ground.png"), {0.5f, 0.5f}, 3.f);
        g->sortingOrder = -1;
        sprite = scene->CreateObject("sprite")->AddComponent<SpriteRenderer>();
        sprite->sprite.texture = assets.Path("sheet.png");
        sprite->sprite.rect = {2, 1, 7, 9};
    }
    void TearDown() override {
        RenderCaches::SetEnabled(true);
        ScaledSpriteCache::Instance().Clear();
        SpriteTextureCache::Instance().Clear();
    }
    std::vector<Uint32> Frame(bool kept) { return test::DrawnFrame(renderer, engine.scenes(), kept); }
    // Places the sprite's top-left corner near screen pixel (x, y) at `scale` screen pixels per
    // picture pixel.
    void Place(float x, float y, float scale) {
        sprite->sprite.pixelsPerUnit = 3.f / scale;
        sprite->sprite.pivot = {0, 0};
        sprite->transform().SetPosition({(x - 32) / 3.f, -(y - 24) / 3.f, 0});
    }
};

using test::Differing;

// Drawn from its kept scaled picture, a sprite puts down exactly the pixels the renderer gives
// it: at whole and fractional scales, mirrored either way, faded, over each edge of the frame.
TEST_F(ScaledSpriteCacheTest, KeptPicturesGiveTheRenderersPixels) {
    struct Case {
        const char* what;
        float x, y, scale;
        bool flipX, flipY;
        float alpha;
        Vec3 localScale;
    } cases[] = {
        {"inside, three times", 20, 10, 3, false, false, 1, {1, 1, 1}},
        {"inside, fractional scale", 20, 10, 3.375f, false, false, 1, {1, 1, 1}},
        {"inside, scale two and a half", 5, 4, 2.5f, false, false, 1, {1, 1, 1}},
        {"mirrored across", 20, 10, 3, true, false, 1, {1, 1, 1}},
        {"mirrored down", 20, 10, 3.375f, false, true, 1, {1, 1, 1}},
        {"mirrored both ways by a negative scale", 20, 10, 3, false, false, 1, {-1, -1, 1}},
        {"mirrored at its own size", 20, 10, 1, true, false, 1, {1, 1, 1}},
        {"faded", 20, 10, 3, false, false, 0.5f, {1, 1, 1}},
        {"faded and mirrored", 20, 10, 3.375f, true, false, 0.3f, {1, 1, 1}},
        {"over the left edge", -9, 10, 3, false, false, 1, {1, 1, 1}},
        {"over the top edge", 20, -13, 3.375f, false, false, 1, {1, 1, 1}},
        {"over the right edge, faded", 55, 10, 3, false, false, 0.6f, {1, 1, 1}},
        {"over the bottom edge, mirrored", 20, 40, 3, true, true, 1, {1, 1, 1}},
        {"over a corner, fractional", -10, 35, 3.375f, false, false, 1, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Place(c.x, c.y, c.scale);
        sprite->flipX = c.flipX;
        sprite->flipY = c.flipY;
        sprite->color = {1, 1, 1, c.alpha};
        sprite->transform().SetLocalScale(c.localScale);
        ScaledSpriteCache::Instance().Clear();
        const int madeBefore = ScaledSpriteCache::Instance().made();
        const auto kept = Frame(true);
        EXPECT_EQ(ScaledSpriteCache::Instance().made(), madeBefore + 1) << c.what << ": not drawn from a kept picture";
        EXPECT_EQ(Differing(kept, Frame(false)), 0) << c.what;
        // Shown again, the same picture serves.
        EXPECT_EQ(Differing(Frame(true), kept), 0) << c.what;
        EXPECT_EQ(ScaledSpriteCache::Instance().made(), madeBefore + 1) << c.what;
    }
}

// A tinted sprite, and any with the caches switched off, goes through the renderer: nothing kept.
TEST_F(ScaledSpriteCacheTest, TintedOrSwitchedOffSpritesKeepNothing) {
    Place(20, 10, 3);
    sprite->color = {1, 0.5f, 0.25f, 0.8f};
    const auto tinted = Frame(true);
    EXPECT_EQ(Differing(tinted, Frame(false)), 0);
    sprite->color = Color::White();
    Frame(false);
    EXPECT_EQ(ScaledSpriteCache::Instance().size(), 0u);
}

// Frames not shown for a while are let go; a picture that would overflow the budget is not kept
// until older ones have gone.
TEST_F(ScaledSpriteCacheTest, UnusedPicturesAreDroppedAndMemoryStaysBounded) {
    Place(20, 10, 3);
    Frame(true);
    sprite->transform().SetLocalScale({2, 2, 1}); // another size: the first is no longer shown
    for (int i = 0; i < ScaledSpriteCache::KEEP_FRAMES + 30; ++i)
        Frame(true);
    auto& cache = ScaledSpriteCache::Instance();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), (size_t)(7 * 6) * (9 * 6) * 4);

    cache.Clear();
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect all{0, 0, 4, 4};
    const int side = 2048; // 16 MB each: two do not fit
    EXPECT_NE(cache.Get(1, picture, all, side, side, 0), nullptr);
    EXPECT_EQ(cache.Get(2, picture, all, side, side, 0), nullptr);
    EXPECT_LE(cache.bytes(), ScaledSpriteCache::MAX_BYTES);
    cache.EndFrame();
    // The next frame has not shown the first yet, so it makes way.
    EXPECT_NE(cache.Get(2, picture, all, side, side, 0), nullptr);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.Get(3, picture, {2, 2, 4, 4}, 8, 8, 0), nullptr) << "a rectangle outside the picture";
    SDL_FreeSurface(picture);
}

} // namespace
