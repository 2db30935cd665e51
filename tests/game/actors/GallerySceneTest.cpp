#include "game/actors/GalleryScene.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TransitionManager.h"
#include "support/GameFixture.h"
#include "tests/game/actors/ActorTestSupport.h"

#include <filesystem>

using namespace qh;

namespace {

// Draws every page of the gallery at the game's screen size, keeps the pictures for looking at
// (build/<dir>/gallery/), and checks that every exhibit put pixels on its page.
TEST(GalleryScene, EveryExhibitIsDrawnOnItsPage) {
    Engine engine;
    TweenManager tweens;
    engine.AddHook(Engine::Phase::Tween, [&](float dt) { tweens.Update(dt, Time::unscaledDeltaTime()); });
    Renderer renderer(540, 960, false);
    RegisterGalleryScene(engine.scenes());
    Scene* scene = engine.scenes().LoadSceneNow(GalleryScene::SCENE_NAME);
    ASSERT_NE(scene, nullptr);
    engine.scenes().SetActiveScene(GalleryScene::SCENE_NAME);
    GalleryScene* gallery = engine.scenes().FindObjectOfType<GalleryScene>();
    ASSERT_NE(gallery, nullptr);
    engine.Frame(1 / 60.f);
    ASSERT_GE(gallery->PageCount(), 4);
    // Four figures per character sheet (the shadow sheet is none), 16 balloons, every effect.
    size_t characters = Resources::List("Sprites/Characters").size() - 1;
    size_t effects = Resources::List("Sprites/Effects").size();
    ASSERT_GE(characters, 20u);
    EXPECT_EQ(gallery->Exhibits().size(), characters * 4 + 16 + effects);

    std::filesystem::path out = std::filesystem::path(QH_ASSET_DIR).parent_path() / "gallery";
    std::filesystem::create_directories(out);
    Color bg{0.18f, 0.2f, 0.26f, 1};
    for (int p = 0; p < gallery->PageCount(); ++p) {
        gallery->ShowPage(p);
        for (int i = 0; i < 20; ++i)
            engine.Frame(1 / 60.f); // balloons up, animations under way
        RenderSystem::DrawFrame(renderer, engine.scenes());
        renderer.SavePng((out / ("page_" + std::to_string(p) + ".png")).string());
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        Vec3 c = gallery->PageAt(p).centre;
        for (auto& [label, h] : gallery->Exhibits()) {
            GameObject* go = h.Get();
            ASSERT_NE(go, nullptr) << label;
            Vec3 at = go->transform().position();
            if (std::abs(at.x - c.x) > 200)
                continue; // another page
            auto* sr = go->GetComponent<SpriteRenderer>();
            if (!sr)
                sr = go->GetComponentInChildren<SpriteRenderer>();
            if (!go->activeInHierarchy())
                continue; // a one-shot balloon between its shows
            std::optional<SDL_Rect> r = sr ? sr->ScreenRect(*cam, 540, 960) : std::nullopt;
            ASSERT_TRUE(r) << label;
            EXPECT_GE(r->x, 0) << label;
            EXPECT_LE(r->x + r->w, 540) << label;
            int drawn = 0;
            for (int y = r->y; y < r->y + r->h; y += 2)
                for (int x = r->x; x < r->x + r->w; x += 2) {
                    Color px = renderer.PixelAt(x, y);
                    drawn += std::abs(px.r - bg.r) + std::abs(px.g - bg.g) + std::abs(px.b - bg.b) > 0.05f;
                }
            EXPECT_GT(drawn, 4) << label << " on page " << p;
        }
    }
}

// Opened from the command line the gallery comes up on a screen that the boot covered: it has to
// uncover it, or every screenshot is black. It also tells a screenshot run how many pages it has.
TEST(GalleryScene, OpenedFromTheCommandLineIsSeen) {
    std::string dataDir = qh::testing::FreshDataDir("gallery-boot");
    qh::testing::TraceLog trace;
    {
        CommandLine cl;
        ASSERT_FALSE(cl.Parse({"--headless", "--data-dir", dataDir, "--scene", GalleryScene::SCENE_NAME}));
        GameHost host(cl);
        ASSERT_TRUE(host.Boot());
        host.Advance(1.0);
        TransitionManager* fader = TransitionManager::InstanceOrNull();
        ASSERT_NE(fader, nullptr);
        EXPECT_FLOAT_EQ(fader->CoverAlpha(), 0.f);
        auto pages = trace.Named("gallery_page");
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages[0]["index"], 0);
        GalleryScene* gallery = SceneManager::Current()->FindObjectOfType<GalleryScene>();
        ASSERT_NE(gallery, nullptr);
        EXPECT_EQ(pages[0]["count"], gallery->PageCount());
    }
    std::filesystem::remove_all(dataDir);
}

} // namespace
