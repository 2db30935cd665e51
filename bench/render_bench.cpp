// One frame of the world as the game draws it: 40 walking characters with their balloons up,
// updated and drawn into the software renderer at the phone's 540 x 960.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "game/actors/CharacterBuilder.h"
#include "game/actors/Npc.h"
#include "game/actors/OnceEmotions.h"
#include "game/actors/RoopEmotions.h"

#include <benchmark/benchmark.h>

using namespace qh;

namespace {

// The tween hook captures this World's address, so a World must not be copied or moved once built.
// It never deletes the pointers in npcs.
struct World {
    Engine engine;
    TweenManager tweens;
    Renderer renderer{540, 960, false};
    std::vector<Npc*> npcs;

    explicit World(int characters) {
        // Tweens get both the frame's dt and the unscaled time, so each can run on either clock.
        engine.AddHook(Engine::Phase::Tween,
                       [this](float dt) { tweens.Update(dt, Time::unscaledDeltaTime()); });
        engine.scenes().RegisterBuilder("Bench", [](Scene&) {});
        Scene* scene = engine.scenes().LoadSceneNow("Bench");
        scene->CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 120;
        const char* sheets[] = {"Hero",  "Chief",   "Priest", "Sister",
                                "Witch", "Fighter", "OldMan", "Carpenter"};
        const CharacterDirection dirs[] = {CharacterDirection::DOWN, CharacterDirection::UP,
                                           CharacterDirection::RIGHT, CharacterDirection::LEFT};
        // Character 39 is in column 7 of row 4, at x = -60 + 7 * 17 = 59 and y = 100 - 4 * 45 =
        // -80. The default 40 characters make five full rows.
        for (int i = 0; i < characters; ++i) {
            // A crowd filling the 135 x 240 units in view, eight to a row.
            Vec3 at{-60 + (i % 8) * 17.f, 100 - (i / 8) * 45.f, 0};
            CharacterBuildOptions o;
            // The first of each row gets looping balloons: 0, 8, 16, 24 and 32, five of 40.
            o.roopEmotions = i % 8 == 0;
            Npc* npc = CharacterBuilder::Create<Npc>(*scene, "npc", sheets[i % 8], at, nullptr, o);
            npc->ChangeDirection(dirs[i % 4]);
            npcs.push_back(npc);
        }
        // The characters get one update before any balloon is shown on them, and the second Frame
        // below lets the balloons update before timing starts.
        engine.Frame(1 / 60.f);
        for (size_t i = 0; i < npcs.size(); ++i) {
            npcs[i]->OnceEmotions()->Show((OnceEmotions::Type)(i % OnceEmotions::TYPE_COUNT));
            // Characters built without looping balloons may have no such child, so a null result
            // is passed over.
            if (GameObject* roop = npcs[i]->gameObject()->FindChild("RoopEmotions")) {
                auto* r = roop->GetComponent<RoopEmotions>();
                r->Initialize();
                r->Show(RoopEmotions::Type::Talk);
            }
        }
        engine.Frame(1 / 60.f);
    }
};

// Times update and drawing together. The balloons are shown again on iterations 60, 120 and so on,
// once per second of game time, and that work is inside the measured time.
void BM_FrameWith40Characters(benchmark::State& state) {
    World w((int)state.range(0));
    int frame = 0;
    for (auto _ : state) {
        // The one-shot balloons come back before they run out, so every frame has all of them.
        if (++frame % 60 == 0)
            for (size_t i = 0; i < w.npcs.size(); ++i)
                w.npcs[i]->OnceEmotions()->Show((OnceEmotions::Type)(i % OnceEmotions::TYPE_COUNT));
        w.engine.Frame(1 / 60.f);
        RenderSystem::DrawFrame(w.renderer, w.engine.scenes());
    }
    // Items are characters, so the reported rate is characters per second: 40 for each frame
    // drawn.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWith40Characters)->Arg(40)->Unit(benchmark::kMicrosecond);

// The engine is not stepped in the loop, so each iteration draws the scene as the constructor left
// it.
void BM_DrawOnly(benchmark::State& state) {
    World w(40);
    for (auto _ : state)
        RenderSystem::DrawFrame(w.renderer, w.engine.scenes());
}
BENCHMARK(BM_DrawOnly)->Unit(benchmark::kMicrosecond);

// Steps the world without touching the renderer; set beside BM_DrawOnly, it shows which half of
// the full frame a change affects.
void BM_UpdateOnly(benchmark::State& state) {
    World w(40);
    for (auto _ : state)
        w.engine.Frame(1 / 60.f);
}
BENCHMARK(BM_UpdateOnly)->Unit(benchmark::kMicrosecond);

} // namespace
