/*
 * Checks that a sprite sheet description in JSON becomes named animation states and frame
 * rectangles, and that unusable descriptions are rejected. Most tests parse one sample description
 * straight from memory. The last goes through files on disk, the sheet cache and the texture
 * cache.
 */
#include "engine/render/SpriteSheet.h"
#include "engine/render/SpriteTextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace qh;

namespace {

// Six frames in a 4 x 2 grid, so the last two cells are unused. Pop has a single frame, yet its
// event sits at frame 1, just past it, and the parser has to accept that.
nlohmann::json Sheet() {
    return nlohmann::json::parse(R"({
        "image": "Hero.png", "frameWidth": 16, "frameHeight": 24, "columns": 4, "rows": 2, "frameCount": 6,
        "pivot": {"x": 8, "y": 23}, "pixelsPerUnit": 1, "defaultState": "IdleDown",
        "states": {
            "WalkDown": {"frames": [0, 1, 2, 3], "fps": 8, "loop": true},
            "IdleDown": {"frames": [4, 5], "fps": 2, "loop": true},
            "Pop": {"frames": [5], "fps": 4, "loop": false,
                    "events": [{"frame": 1, "function": "OnAnimationFinish"}]}
        }})");
}

TEST(SpriteSheet, ReadsStatesFramesAndPivot) {
    auto s = SpriteSheet::FromJson(Sheet(), "/x/Hero.png");
    EXPECT_EQ(s->frameCount, 6);
    EXPECT_EQ(s->defaultState, "IdleDown");
    ASSERT_NE(s->Find("WalkDown"), nullptr);
    EXPECT_EQ(s->Find("WalkDown")->frames, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(s->Find("IdleDown")->fps, 2);
    EXPECT_FALSE(s->Find("Pop")->loop);
    ASSERT_EQ(s->Find("Pop")->events.size(), 1u);
    EXPECT_EQ(s->Find("Pop")->events[0].function, "OnAnimationFinish");
    EXPECT_EQ(s->Find("Nope"), nullptr);
}

// The column is the index modulo 4 and the row the index divided by 4: frame 5 is column 1, row 1,
// at (16, 24). Frame 6 has a cell in the grid but is invalid because frameCount is 6.
TEST(SpriteSheet, FramesAreCutRowByRow) {
    auto s = SpriteSheet::FromJson(Sheet(), "/x/Hero.png");
    struct {
        int index, x, y;
    } cases[] = {{0, 0, 0}, {3, 48, 0}, {4, 0, 24}, {5, 16, 24}};
    for (auto c : cases) {
        Sprite sp = s->Frame(c.index);
        EXPECT_EQ(sp.rect.x, c.x) << c.index;
        EXPECT_EQ(sp.rect.y, c.y) << c.index;
        EXPECT_EQ(sp.rect.w, 16);
        EXPECT_EQ(sp.rect.h, 24);
        EXPECT_EQ(sp.pivot, (Vec2{8, 23}));
        EXPECT_EQ(sp.texture, "/x/Hero.png");
    }
    EXPECT_FALSE(s->Frame(6).Valid());
    EXPECT_FALSE(s->Frame(-1).Valid());
}

// Each patch is merged into a fresh sample, so only one thing is wrong at a time. In a merge patch
// null removes the key, and the extra state is added beside the existing ones.
TEST(SpriteSheet, BadDescriptionsAreRefused) {
    struct {
        const char* what;
        const char* patch;
    } cases[] = {
        {"frame outside the sheet", R"({"states": {"A": {"frames": [6]}}})"},
        {"no frame size", R"({"frameWidth": null})"},
        {"zero frame size", R"({"frameHeight": 0})"},
        {"zero pixels per unit", R"({"pixelsPerUnit": 0})"},
    };
    for (auto& c : cases) {
        auto j = Sheet();
        j.merge_patch(nlohmann::json::parse(c.patch));
        EXPECT_ANY_THROW(SpriteSheet::FromJson(j, "x.png")) << c.what;
    }
}

TEST(SpriteSheet, LoadsByResourcePathOnceAndFindsThePictureBesideIt) {
    test::TempAssets assets;
    SpriteSheet::ClearCache();
    assets.Png("Sprites/Characters/Hero.png", 64, 48, [](int, int) { return 0xff00ff00u; });
    assets.Text("Sprites/Characters/Hero.json", Sheet().dump());
    auto a = SpriteSheet::Load("Sprites/Characters/Hero");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, SpriteSheet::Load("Sprites/Characters/Hero"));
    EXPECT_EQ(a->imagePath, assets.Path("Sprites/Characters/Hero.png"));
    const Texture* tex = SpriteTextureCache::Instance().Get(a->imagePath);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 64);
    EXPECT_EQ(tex->height(), 48);

    // Load answers a missing or malformed description with null, whereas FromJson throws on a bad
    // one.
    EXPECT_EQ(SpriteSheet::Load("Sprites/Characters/Nobody"), nullptr);
    assets.Text("Sprites/Characters/Broken.json", "{ not json");
    EXPECT_EQ(SpriteSheet::Load("Sprites/Characters/Broken"), nullptr);
    EXPECT_EQ(SpriteTextureCache::Instance().Get("Sprites/Nothing"), nullptr);
    SpriteSheet::ClearCache();
}

} // namespace
