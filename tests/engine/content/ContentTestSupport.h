/*
 * Gives content tests a running engine, a physics world and a small tileset drawn at run time, so
 * map scenes load without a window or the game's own pictures. SetUp writes the picture and points
 * the resource roots at it before the engine exists; LoadTestPlace then builds the scene, and
 * TearDown undoes it in an order that matters, since registries and roots are static and outlive a
 * test.
 */
#pragma once
#include "engine/content/MapObject.h"
#include "engine/content/MapObjectTypes.h"
#include "engine/content/MapSceneBuilder.h"
#include "engine/content/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/LogCapture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qh::content_testing {

using qh::testing::LogCapture;

// A 2x2 tileset picture: tile 1 red, tile 2 green|blue (left|right), tile 3 yellow over black,
// tile 4 white.
inline void WriteTestTileset(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    auto fill = [&](int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Rect rc{x, y, w, h};
        SDL_FillRect(s, &rc, SDL_MapRGBA(s->format, r, g, b, 255));
    };
    // Tile numbers run row by row from 1, so tile 3 starts at (0, 16). The split tiles have unlike
    // halves so that a flip shows in the pixels.
    fill(0, 0, 16, 16, 255, 0, 0);
    fill(16, 0, 8, 16, 0, 255, 0);
    fill(24, 0, 8, 16, 0, 0, 255);
    fill(0, 16, 16, 8, 255, 255, 0);
    fill(0, 24, 16, 8, 0, 0, 0);
    fill(16, 16, 16, 16, 255, 255, 255);
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// An engine with a physics world and the test map's tileset on the resource path.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _oldRoots = Resources::Roots();
        // The process id keeps test processes running side by side out of each other's folder.
        _tmp = std::filesystem::temp_directory_path() / ("qh_content_" + std::to_string(::getpid()));
        WriteTestTileset(_tmp / "Tilesets" / "TestTiles.png");
        Resources::SetRoots({_tmp.string(), QH_CONTENT_DIR});
        engine = std::make_unique<Engine>();
        world = std::make_unique<PhysicsWorld>();
    }
    void TearDown() override {
        // Scenes go first, while the world and engine their components may use still exist.
        engine->scenes().UnloadAll();
        world.reset();
        engine.reset();
        MapObjectTypes::Clear();
        Templates::Clear();
        Resources::SetRoots(_oldRoots);
        // With an error code, a failed clean-up does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(_tmp, ec);
    }
    // Returns null when the load fails, which some tests want, so callers check the result before
    // using it.
    Scene* LoadTestPlace(MapSceneBuilder::ScriptAttach attach = {}) {
        MapSceneBuilder::Register(engine->scenes(), "TestPlace", std::move(attach));
        return engine->scenes().LoadSceneNow("TestPlace");
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> world;
    std::filesystem::path _tmp;

private:
    std::vector<std::string> _oldRoots;
};

} // namespace qh::content_testing
