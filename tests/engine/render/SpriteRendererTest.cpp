/*
 * Checks where sprites land on the screen, what covers what, and which sprites reach the render
 * queue at all. A fixture writes a tiny picture to disk, loads a scene and adds a camera, and the
 * tests then place sprites through Make. Geometry is read from ScreenRect, colours and overlap
 * from the pixels of a drawn frame. Tweens advance only when a test steps the manager itself.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteTextureCache.h"
#include "engine/render/SpriteTweens.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace qh;

namespace {

constexpr Uint32 kRed = 0xffff0000, kBlue = 0xff0000ff, kClear = 0x00000000;

// A 64 x 64 screen looking at 16 x 16 world units: 4 screen pixels per unit.
class SpriteRendererTest : public ::testing::Test {
protected:
    test::TempAssets assets;
    Engine engine;
    TweenManager tweens;
    Renderer renderer{64, 64, false};
    Scene* scene = nullptr;
    Camera* cam = nullptr;
    std::string pic;

    // The texture cache is a single shared instance, so it is emptied first to keep an earlier
    // test's pictures out. The scene's builder must be registered before the load, and the camera
    // needs the loaded scene.
    void SetUp() override {
        SpriteTextureCache::Instance().Clear();
        // 4 x 2 picture: left half red, right half blue, the bottom-right pixel transparent.
        assets.Png("pic.png", 4, 2,
                   [](int x, int y) { return x == 3 && y == 1 ? kClear : (x < 2 ? kRed : kBlue); });
        pic = assets.Path("pic.png");
        engine.scenes().RegisterBuilder("S", [](Scene&) {});
        scene = engine.scenes().LoadSceneNow("S");
        GameObject* c = scene->CreateObject("Main Camera");
        cam = c->AddComponent<Camera>();
        cam->orthographicSize = 8;
        cam->background = Color::Black();
    }
    // Runs before the fixture's members are destroyed, so the cached textures are dropped while
    // the renderer still exists.
    void TearDown() override { SpriteTextureCache::Instance().Clear(); }
    // Takes the pivot in picture pixels from the top-left corner and turns it into fractions of
    // the 4 x 2 picture: {2, 2} becomes {0.5, 1}, the middle of the bottom edge.
    SpriteRenderer* Make(Vec3 pos, Vec2 pivot = {0, 0}) {
        GameObject* go = scene->CreateObject("s");
        go->transform().SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::WholeWithPivot(pic, {pivot.x / 4, pivot.y / 2});
        return sr;
    }
    void Draw() { RenderSystem::DrawFrame(renderer, engine.scenes()); }
    bool Is(int x, int y, Color c) {
        Color p = renderer.PixelAt(x, y);
        return std::abs(p.r - c.r) < 0.01f && std::abs(p.g - c.g) < 0.01f && std::abs(p.b - c.b) < 0.01f;
    }
};

const Color Red{1, 0, 0}, Blue{0, 0, 1}, Black{0, 0, 0};

TEST_F(SpriteRendererTest, EachPicturePixelBecomesASharpBlockAtThePivot) {
    SpriteRenderer* sr = Make({0, 0, 0});
    auto r = sr->ScreenRect(*cam, 64, 64);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 32);
    EXPECT_EQ(r->y, 32);
    EXPECT_EQ(r->w, 16);
    EXPECT_EQ(r->h, 8);
    Draw();
    for (int y = 32; y < 40; ++y)
        for (int x = 32; x < 48; ++x) {
            // Picture pixel (3, 1) covers x 44..47 and y 36..39, where the background has to show
            // through.
            bool transparent = x >= 44 && y >= 36;
            Color want = transparent ? Black : (x < 40 ? Red : Blue);
            EXPECT_TRUE(Is(x, y, want)) << x << "," << y;
        }
    EXPECT_TRUE(Is(31, 32, Black));
    EXPECT_TRUE(Is(32, 40, Black));
}

// The world origin is at screen (32, 32). A bottom centre pivot lies 8 pixels across and 8 down,
// so the corner moves to (24, 24). Flipped about a pivot one picture pixel in, the other three lie
// to its left: 32 - 3 x 4 = 20, where the unflipped rect would start at 28.
TEST_F(SpriteRendererTest, PivotScaleAndFlipPlaceTheRect) {
    struct Case {
        const char* what;
        Vec2 pivot;
        Vec3 scale;
        bool flipX;
        SDL_Rect want;
    } cases[] = {
        {"bottom centre pivot", {2, 2}, {1, 1, 1}, false, {24, 24, 16, 8}},
        {"half scale", {0, 0}, {0.5f, 0.5f, 1}, false, {32, 32, 8, 4}},
        {"flipped about the pivot", {1, 0}, {1, 1, 1}, true, {20, 32, 16, 8}},
        {"negative scale flips too", {1, 0}, {-1, 1, 1}, false, {20, 32, 16, 8}},
    };
    for (auto& c : cases) {
        SpriteRenderer* sr = Make({0, 0, 0}, c.pivot);
        sr->transform().SetLocalScale(c.scale);
        sr->flipX = c.flipX;
        auto r = sr->ScreenRect(*cam, 64, 64);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->x, c.want.x) << c.what;
        EXPECT_EQ(r->y, c.want.y) << c.what;
        EXPECT_EQ(r->w, c.want.w) << c.what;
        EXPECT_EQ(r->h, c.want.h) << c.what;
    }
}

// Row 33 falls in the picture's upper row, clear of the transparent pixel, so both samples hit
// solid colour.
TEST_F(SpriteRendererTest, AFlippedSpriteShowsItsRightHalfOnTheLeft) {
    SpriteRenderer* sr = Make({0, 0, 0});
    sr->flipX = true;
    Draw();
    // Mirrored about the pivot at the left edge: it now spans x 16..31.
    EXPECT_TRUE(Is(17, 33, Blue));
    EXPECT_TRUE(Is(30, 33, Red));
}

// Scales multiply down the hierarchy: 0.5 x 2 = 1, which gives the unscaled width of 16.
TEST_F(SpriteRendererTest, ParentScaleCarriesDownToTheSprite) {
    GameObject* parent = scene->CreateObject("p");
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    SpriteRenderer* sr = Make({0, 0, 0});
    sr->transform().SetParent(&parent->transform());
    sr->transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(sr->ScreenRect(*cam, 64, 64)->w, 16);
}

TEST_F(SpriteRendererTest, LayerThenOrderThenHeightDecideWhatIsInFront) {
    struct Case {
        const char* what;
        const char* layerA;
        int orderA;
        float yA;
        const char* layerB;
        int orderB;
        float yB;
        // Stands for the sprite expected on top, Red for the first and Blue for the second, not
        // for the pixel looked up.
        Color front;
    } cases[] = {
        {"higher layer wins over order", "Effect", 0, 0, "Default", 9, 0, Red},
        {"higher order in one layer", "Default", 2, 0, "Default", 1, 0, Red},
        {"lower on screen in front", "Default", 0, -0.25f, "Default", 0, 0, Red},
        {"higher on screen behind", "Default", 0, 0.25f, "Default", 0, 0, Blue},
    };
    for (auto& c : cases) {
        for (auto* go : scene->RootObjects())
            if (go->name() == "s")
                Destroy(go);
        // The previous pair must be gone before the next is drawn, or its pixels could decide the
        // result.
        engine.scenes().SweepDestroyed();
        SpriteRenderer* a = Make({0, c.yA, 0});
        SpriteRenderer* b = Make({0, c.yB, 0});
        a->color = {1, 0, 0, 1}; // picture's red half stays red, blue half turns black
        b->color = {0, 0, 1, 1}; // red half turns black, blue stays blue
        a->SetSortingLayer(c.layerA);
        a->sortingOrder = c.orderA;
        b->SetSortingLayer(c.layerB);
        b->sortingOrder = c.orderB;
        Draw();
        // Look at the left (red) half of the pictures, on a row both cover.
        Color want = c.front == Red ? Red : Black;
        // Black is also the background, but it still proves the second sprite is in front:
        // uncovered, the first would show red here. An offset of 0.25 units is one pixel, so row
        // 34 stays in both pictures' upper row.
        EXPECT_TRUE(Is(34, 34, want)) << c.what;
    }
}

// Thirty steps of 1/60 s reach the middle of the one-second fade. The next 31 make 61, one more
// than needed, so rounding in the summed steps cannot leave it just short of the end.
TEST_F(SpriteRendererTest, FadeTweensAlphaAndInvisibleSpritesAreNotDrawn) {
    SpriteRenderer* sr = Make({0, 0, 0});
    auto t = Tweens::Fade(*sr, 0, 1);
    for (int i = 0; i < 30; ++i)
        tweens.Update(1 / 60.f, 1 / 60.f);
    EXPECT_NEAR(sr->alpha(), 0.5f, 1e-3);
    Draw();
    Color half = renderer.PixelAt(34, 34);
    EXPECT_NEAR(half.r, 0.5f, 0.02f);
    for (int i = 0; i < 31; ++i)
        tweens.Update(1 / 60.f, 1 / 60.f);
    EXPECT_EQ(sr->alpha(), 0.f);
    renderer.queue().Clear();
    sr->Render(renderer.queue());
    EXPECT_EQ(renderer.queue().Size(), 0u);
}

TEST_F(SpriteRendererTest, ColourTweenTintsTheSprite) {
    SpriteRenderer* sr = Make({0, 0, 0});
    Tweens::Colour(*sr, {0, 1, 0, 1}, 0.5f);
    for (int i = 0; i < 31; ++i)
        tweens.Update(1 / 60.f, 1 / 60.f);
    EXPECT_EQ(sr->color, (Color{0, 1, 0, 1}));
}

TEST_F(SpriteRendererTest, NothingToDrawWithoutCameraOrPicture) {
    SpriteRenderer* sr = Make({0, 0, 0});
    sr->sprite = Sprite::Whole(assets.Path("missing.png"));
    EXPECT_FALSE(sr->sprite.Valid());
    renderer.queue().Clear();
    sr->Render(renderer.queue());
    EXPECT_EQ(renderer.queue().Size(), 0u);
}

TEST_F(SpriteRendererTest, PositionsLandOnWholeScreenPixels) {
    SpriteRenderer* sr = Make({0.3f, -0.1f, 0});
    auto r = sr->ScreenRect(*cam, 64, 64);
    EXPECT_EQ(r->x, 33); // 0.3 units = 1.2 pixels
    // World y grows upwards, so -0.1 units is 0.4 pixels down: 32.4 becomes 32.
    EXPECT_EQ(r->y, 32);
}

} // namespace
