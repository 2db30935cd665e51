// One frame of the village as the player sees it at the phone's 540 x 960, the fog on, with 0, 10,
// 40 or 160 villagers standing in view. Each iteration draws the frame with the pictures kept
// between frames (tile chunks, the fog's tiling, scaled sprite frames) and then, as the reference,
// the same frame drawn afresh; the reported time is the kept drawing, `fresh_us` the reference
// and `x_fresh` the ratio of the two over the same iterations, so a busy machine slows both alike.
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/actors/Crowd.h"
#include "game/stage/Smoke.h"
#include "game/stage/Village.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

using namespace qh;

namespace {

struct VillageView {
    std::string dataDir;
    std::unique_ptr<GameHost> host;

    explicit VillageView(int characters) {
        dataDir = (std::filesystem::temp_directory_path() / ("qh-bench-village-" + std::to_string(::getpid())))
                      .string();
        std::filesystem::create_directories(dataDir);
        CommandLine cl;
        cl.Parse({"--headless", "--data-dir", dataDir, "--scene", Village::SCENE});
        host = std::make_unique<GameHost>(cl);
        if (!host->Boot())
            throw std::runtime_error("the game did not boot");
        auto started = [] { return Crowd::HeroInControl() && SceneManager::Current()->FindObjectOfType<Village>(); };
        for (int i = 0; i < 60 * 30 && !started(); ++i)
            Frame();
        if (!started())
            throw std::runtime_error("the village never started");
        Village* village = SceneManager::Current()->FindObjectOfType<Village>();
        if (village->_smoke->Alpha() <= 0)
            throw std::runtime_error("no fog");
        Crowd::StandAroundCamera(*SceneManager::Current()->GetActiveScene(), characters);
        for (int i = 0; i < 10; ++i)
            Frame();
    }
    ~VillageView() {
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    void Frame() { host->engine().Frame(1.f / (float)Time::targetFrameRate()); }
    void Draw() { RenderSystem::DrawFrame(host->renderer(), host->engine().scenes()); }
};

double Microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void BM_VillageFrame(benchmark::State& state) {
    VillageView view((int)state.range(0));
    double kept = 0, fresh = 0;
    for (auto _ : state) {
        view.Frame(); // the fog drifts and the villagers breathe, as in play
        RenderCaches::SetEnabled(true);
        auto t0 = std::chrono::steady_clock::now();
        view.Draw();
        auto t1 = std::chrono::steady_clock::now();
        RenderCaches::SetEnabled(false);
        view.Draw();
        auto t2 = std::chrono::steady_clock::now();
        RenderCaches::SetEnabled(true);
        kept += Microseconds(t1 - t0);
        fresh += Microseconds(t2 - t1);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = (double)state.iterations();
    state.counters["kept_us"] = kept / n;
    state.counters["fresh_us"] = fresh / n;
    state.counters["x_fresh"] = fresh > 0 ? kept / fresh : 0;
}
BENCHMARK(BM_VillageFrame)->Arg(0)->Arg(10)->Arg(40)->Arg(160)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
