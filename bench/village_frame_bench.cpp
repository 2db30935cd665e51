// One frame of the village as the player sees it at the phone's 540 x 960, the fog on, with 0, 10,
// 40 or 160 villagers standing in view. Each iteration draws the frame with the pictures kept
// between frames (tile chunks, the fog's tiling, scaled sprite frames) and then, as the reference,
// the same frame drawn afresh; the reported time is the kept drawing, `fresh_us` the reference
// and `x_fresh` the ratio of the two over the same iterations, so a busy machine slows both alike.
#include "HeadlessVillage.h"
#include "engine/render/RenderCaches.h"
#include "game/stage/Smoke.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

using namespace qh;

namespace {

// The village with the fog on and the villagers standing in view.
struct VillageView : HeadlessVillage {
    explicit VillageView(int characters) : HeadlessVillage("qh-bench-village") {
        if (!village)
            throw std::runtime_error("the village never started");
        if (village->_smoke->Alpha() <= 0)
            throw std::runtime_error("no fog");
        Crowd::StandAroundCamera(*SceneManager::Current()->GetActiveScene(), characters);
        Frames(10);
    }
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
