#include "ContentTestSupport.h"

#include "engine/content/TileLayerRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace qh::content_testing {
namespace {

using Frame = std::vector<Uint32>;

// Kept tile chunks must show exactly the pixels the tiles drawn one by one show.
class TileChunks : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Templates::Register("Templates/Objects/Well",
                            [](Scene& s, GameObject* parent) { return s.CreateObject("Well", parent); });
    }
    void TearDown() override {
        RenderCaches::SetEnabled(true);
        ContentFixture::TearDown();
    }

    Frame Draw(bool caches) { return test::DrawnFrame(renderer, engine->scenes(), caches); }
    // Where the two frames differ first, or nothing.
    std::string FirstDifference(const Frame& a, const Frame& b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return "pixel (" + std::to_string(i % renderer.width()) + ", " + std::to_string(i / renderer.width()) +
                       ")";
        return "";
    }
    void Look(Vec3 at, float size) {
        camera->transform().SetPosition(at);
        camera->orthographicSize = size;
    }
    Camera* MakeCamera(Scene* s) {
        camera = s->CreateObject("Camera")->AddComponent<Camera>();
        return camera;
    }

    Renderer renderer{160, 160, false};
    Camera* camera = nullptr;
};

// The test map (flipped tiles, a half-opaque upper layer) at several scales and camera places,
// the camera off whole pixels too, with the chunks made in the first frame and reused after.
TEST_F(TileChunks, ShowTheSamePicture) {
    Scene* s = LoadTestPlace();
    ASSERT_NE(s, nullptr);
    MakeCamera(s);
    auto* ground = s->Find(MapSceneBuilder::kRootName)->FindChild("TileMap/Ground")->GetComponent<TileLayerRenderer>();
    struct Case {
        Vec3 at;
        float size; // 80: one screen pixel to a map pixel
    } cases[] = {
        {{0, 0, 0}, 80},           {{0, 0, 0}, 40},        {{13.3f, -7.6f, 0}, 40}, {{-51.1f, 40.7f, 0}, 80.f / 3},
        {{70, -70, 0}, 80.f / 3}, {{2.1f, 3.9f, 0}, 20},  {{-200, 0, 0}, 40},
    };
    float lastSize = 0;
    for (const Case& c : cases) {
        Look(c.at, c.size);
        Frame plain = Draw(false);
        int made = ground->chunks().chunksMade();
        Frame first = Draw(true);
        // A new scale makes the chunks anew: the frame above came from them.
        if (c.size != lastSize)
            EXPECT_GT(ground->chunks().chunksMade(), made) << "size " << c.size << ": no chunk was made";
        lastSize = c.size;
        EXPECT_EQ(FirstDifference(plain, first), "") << c.at.x << ", " << c.at.y << " at size " << c.size;
        EXPECT_EQ(FirstDifference(plain, Draw(true)), "") << c.at.x << ", " << c.at.y << " at size " << c.size;
    }
}

// Half-transparent pixels in a layer that is itself half opaque: a chunk keeps them as they
// are (not darkened by blending into an empty picture), so the colour over the background is
// the one the single tiles give.
TEST_F(TileChunks, KeepHalfTransparentPixels) {
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            ((Uint32*)pic->pixels)[y * (pic->pitch / 4) + x] =
                (Uint32)(x * 8) << 24 | (Uint32)(200 - y * 10) << 16 | (Uint32)(x * 7) << 8 | 90;
    std::string file = (_tmp / "Tilesets" / "Glass.png").string();
    IMG_SavePNG(pic, file.c_str());
    SDL_FreeSurface(pic);

    engine->scenes().RegisterBuilder("Glass", [](Scene&) {});
    Scene* s = engine->scenes().LoadSceneNow("Glass");
    s->hasBackground = true;
    s->background = {0.2f, 0.6f, 0.9f, 1};
    MakeCamera(s);
    auto tiles = std::make_shared<MapTiles>();
    TiledTileset ts;
    ts.tileWidth = ts.tileHeight = 16;
    ts.columns = 2;
    ts.tileCount = 2;
    ts.imageFile = file;
    tiles->tilesets = {ts};
    tiles->images = {TilesetImage::Get(file)};
    tiles->coords.origin = {40, 40};
    auto* layer = s->CreateObject("Glass")->AddComponent<TileLayerRenderer>();
    layer->tiles = tiles;
    layer->layer.width = layer->layer.height = 5;
    layer->layer.opacity = 0.7f;
    layer->layer.data = {1, 2, 0, 1 | TileRef::kFlipHorizontal, 2 | TileRef::kFlipDiagonal};
    layer->layer.data.resize(25, 2 | TileRef::kFlipVertical);
    for (float size : {80.f, 40.f, 20.f}) {
        Look({1.4f, -2.2f, 0}, size);
        EXPECT_EQ(FirstDifference(Draw(false), Draw(true)), "") << "size " << size;
    }
}

// A changed tile makes only its own chunk again, and the picture shows it; chunks long out of
// view are let go and made again when they come back.
TEST_F(TileChunks, FollowChangedTilesAndLetGoOfUnseenOnes) {
    Scene* s = LoadTestPlace();
    ASSERT_NE(s, nullptr);
    MakeCamera(s);
    auto* ground = s->Find(MapSceneBuilder::kRootName)->FindChild("TileMap/Ground")->GetComponent<TileLayerRenderer>();
    Look({0, 0, 0}, 40); // a 5 x 5 tile part of the map in view, chunks of 8 x 8 tiles
    for (int i = 0; i < 4; ++i) // the chunks in view and, one a frame, those around
        Draw(true);
    int made = ground->chunks().chunksMade();
    ground->SetTile(4, 4, 4); // red to white, in view
    Frame cached = Draw(true);
    EXPECT_EQ(ground->chunks().chunksMade(), made + 1);
    EXPECT_EQ(FirstDifference(Draw(false), cached), "");
    EXPECT_EQ(renderer.PixelAt(60, 60).g, 1.f) << "the new white tile is not drawn";

    ASSERT_GT(ground->chunks().chunksKept(), 0);
    Look({2000, 2000, 0}, 40);
    for (int i = 0; i < TileChunkCache::KEEP_FRAMES + 31; ++i)
        Draw(true);
    EXPECT_EQ(ground->chunks().chunksKept(), 0);
    Look({0, 0, 0}, 40);
    made = ground->chunks().chunksMade();
    Frame back = Draw(true);
    EXPECT_GT(ground->chunks().chunksMade(), made);
    EXPECT_EQ(FirstDifference(Draw(false), back), "");
}

} // namespace
} // namespace qh::content_testing
