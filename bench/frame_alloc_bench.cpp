// Heap allocations of one steady frame of the village, played headless (update only, no drawing;
// drawn:1 also draws each frame), counted by replacing the global operator new. "allocs_per_frame"
// of the headless frame should read zero: whatever the frame needs is made when the scene is built,
// or kept from the frame before. "frames_allocating" counts the frames with any allocation at all.
// With QH_ALLOC_BACKTRACE=1 the stacks of the first 400 allocations counted go to stderr.
#include "HeadlessVillage.h"
#include "engine/core/Input.h"

#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};      // this frame
std::atomic<long> g_allocationsTotal{0}; // every counted frame
std::atomic<bool> g_counting{false};
bool g_backtrace = false;

void Counted() {
    if (!g_counting.load(std::memory_order_relaxed))
        return;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_allocationsTotal.fetch_add(1, std::memory_order_relaxed);
    if (g_backtrace && g_allocationsTotal <= 400) {
        g_counting = false; // backtrace() may allocate itself
        void* frames[24];
        int n = backtrace(frames, 24);
        backtrace_symbols_fd(frames, n, STDERR_FILENO);
        write(STDERR_FILENO, "--\n", 3);
        g_counting = true;
    }
}

void* Allocate(std::size_t n) {
    Counted();
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
    Counted();
    const std::size_t align = (std::size_t)a;
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using namespace qh;

namespace {

// The village after its own start-up (fades, first balloons), a few seconds after the hero is in control.
struct VillageRun : HeadlessVillage {
    VillageRun() : HeadlessVillage("qh-alloc-bench") {
        if (village)
            Frames(60 * 5);
    }
};

// drawn:1 draws every frame into the (software) renderer, as a window run would; walking:1 has the
// hero walk left and right, a second each way, instead of standing still.
void BM_SteadyVillageFrameAllocations(benchmark::State& state) {
    VillageRun run;
    run.host->SetAlwaysDraw(state.range(0) != 0);
    const bool walking = state.range(1) != 0;
    if (!run.village) {
        state.SkipWithError("the village never gave the hero control");
        return;
    }
    // The first drawn frames make what drawing keeps (tile chunks, text, kept sprites), as the
    // window's first second does; a steady frame is one after that.
    if (state.range(0) != 0)
        run.Frames(60);
    g_backtrace = std::getenv("QH_ALLOC_BACKTRACE") != nullptr;
    long frames = 0;
    long allocations = 0;
    long allocating = 0; // frames with at least one allocation
    for (auto _ : state) {
        if (walking && frames % 60 == 0) {
            const bool right = frames / 60 % 2 == 0;
            Input::SetKey(right ? "Left" : "Right", false);
            Input::SetKey(right ? "Right" : "Left", true);
        }
        g_allocations = 0;
        g_counting = true;
        run.Frame();
        g_counting = false;
        allocations += g_allocations;
        allocating += g_allocations > 0;
        ++frames;
    }
    g_backtrace = false;
    state.counters["allocs_per_frame"] = (double)allocations / (double)std::max(1L, frames);
    state.counters["allocs_total"] = (double)allocations;
    state.counters["frames_allocating"] = (double)allocating;
}
BENCHMARK(BM_SteadyVillageFrameAllocations)
    ->ArgNames({"drawn", "walking"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);
BENCHMARK(BM_SteadyVillageFrameAllocations)
    ->ArgNames({"drawn", "walking"})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(120);

} // namespace
