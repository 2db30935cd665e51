/*
 * Feeds arbitrary bytes to the readers of maps, interface layouts, hints and scripted input. The
 * first two share one engine and build inside a scene that InFreshScene loads and then unloads,
 * while the other two only parse. Of exceptions, just the map and JSON readers' own error types
 * are caught here.
 */
#include "fuzz/targets/FuzzTargets.h"

#include "app/ScriptedInput.h"
#include "engine/content/MapError.h"
#include "engine/content/MapSceneBuilder.h"
#include "engine/content/TiledMap.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UILayout.h"
#include "game/ui/Hint.h"

#include <memory>
#include <string>

namespace qh::fuzz {
namespace {

// One engine for the whole run; each input builds into a fresh scene that is unloaded after it.
struct World {
    Engine engine;
    // Declared after the engine, so it is constructed later and destroyed first.
    PhysicsWorld physics;
};

World& TheWorld() {
    static World world;
    return world;
}

template <typename F> void InFreshScene(F&& build) {
    World& w = TheWorld();
    // The builder refers to build by reference, which is valid only during this call, so each
    // input registers its own.
    w.engine.scenes().RegisterBuilder("Fuzz", [&](Scene& scene) { build(scene); });
    w.engine.scenes().LoadSceneNow("Fuzz");
    w.engine.scenes().UnloadAll();
}

} // namespace

void RunMap(std::string_view data) {
    InFreshScene([&](Scene& scene) {
        try {
            MapSceneBuilder::Build(scene, TiledMap::Parse(std::string(data), "fuzz.tmj"));
        } catch (const MapError&) {
        }
    });
}

void RunUiLayout(std::string_view data) {
    UILayout::Json doc;
    try {
        // Parsing comes before the scene is made, so malformed text costs no scene load.
        doc = BoundedJson::Parse<UILayout::Json>(data);
    } catch (const BoundedJson::Error&) {
        return;
    }
    InFreshScene([&](Scene& scene) { UILayout::FromJson(doc, scene, nullptr, "fuzz.json"); });
}

void RunHintCsv(std::string_view data) {
    std::string error;
    Hint::Parse(std::string(data), &error);
}

void RunInputLines(std::string_view data) {
    ScriptedInput::Parse(std::string(data), "fuzz.jsonl");
}

} // namespace qh::fuzz
