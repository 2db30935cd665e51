/*
 * Turns per-frame timings into window percentiles, then adds those, weighted by frame count, to
 * sums for the whole run. A frame goes through BeginFrame, then Mark calls for its parts, then
 * EndFrame, which stores one sample per part and flushes the window when it is full or old enough.
 * Flush is the one place where window figures become run figures, and it also starts the next
 * window. Summary runs the same Flush on a copy, so reading the figures leaves the recording
 * untouched.
 */
#include "engine/core/FrameStats.h"

#include "engine/core/Trace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace qh {
namespace {

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

const char* PartName(int part) {
    static const char* names[] = {"update", "draw", "present", "total"};
    return names[part];
}

} // namespace

FrameStats& FrameStats::Instance() {
    static FrameStats stats;
    return stats;
}

// Reads the clock of the calling thread, so the differences taken in Flush mean something only if
// BeginFrame, EndFrame and Summary run on the same thread.
double FrameStats::ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

void FrameStats::BeginFrame() {
    _frameStart = NowMs();
    // Zero means that no window has begun: the first frame sets both baselines, and later windows
    // get theirs from Flush.
    if (_windowStart == 0) {
        _windowStart = _frameStart;
        _cpuAtWindowStart = ThreadCpuSeconds();
    }
    _current.fill(0);
}

void FrameStats::EndFrame() {
    double now = NowMs();
    _current[(int)Part::Total] = now - _frameStart;
    int i = _window.frames++;
    for (int p = 0; p < (int)Part::Count; ++p)
        _window.samples[p][i] = (float)_current[p];
    // Flushing at 512 frames also keeps the next sample index inside the arrays.
    if (_window.frames == kWindowFrames || now - _windowStart >= kTraceEverySeconds * 1000)
        Flush(_window, true);
}

// Takes the array by value because nth_element reorders it; only the first n entries hold samples
// of this window.
double FrameStats::Percentile(std::array<float, kWindowFrames> values, int n, double p) {
    if (n <= 0)
        return 0;
    // Nearest rank: for n = 100 and p = 0.95, 0.95 * 99 + 0.5 = 94.55, which gives index 94.
    int k = std::clamp((int)(p * (n - 1) + 0.5), 0, n - 1);
    std::nth_element(values.begin(), values.begin() + k, values.begin() + n);
    return values[k];
}

void FrameStats::Flush(Window& w, bool toTrace) {
    if (w.frames == 0)
        return;
    double cpu = ThreadCpuSeconds();
    // The trace line is made only when someone reads it: the figures alone allocate nothing.
    bool traced = toTrace && Trace::Wants("frame_stats");
    Trace::Fields f;
    if (traced)
        f["frames"] = w.frames;
    for (int p = 0; p < (int)Part::Count; ++p) {
        double p50 = Percentile(w.samples[p], w.frames, 0.5), p95 = Percentile(w.samples[p], w.frames, 0.95);
        if (traced)
            f[PartName(p)] = {{"p50", p50}, {"p95", p95}};
        // Weighting keeps short windows from counting too much: 512 frames at 16 ms and 128 at 20
        // ms give 10752 / 640 = 16.8 ms in Summary.
        _runP50[p] += p50 * w.frames;
        _runP95[p] += p95 * w.frames;
    }
    _runFrames += w.frames;
    _runCpu += cpu - _cpuAtWindowStart;
    if (traced) {
        f["cpu_s"] = cpu - _cpuAtWindowStart;
        Trace::Event("frame_stats", f);
    }
    w.frames = 0;
    _windowStart = NowMs();
    _cpuAtWindowStart = cpu;
}

void FrameStats::Reset() {
    *this = FrameStats();
}

std::string FrameStats::Summary() const {
    FrameStats copy = *this;
    copy.Flush(copy._window, false);
    std::string out = "frames: " + std::to_string(copy._runFrames) + "\n";
    char line[160];
    for (int p = 0; p < (int)Part::Count; ++p) {
        // With no frames recorded the sums are zero, and dividing by 1 prints zeros instead of
        // NaN.
        double n = std::max<long>(copy._runFrames, 1);
        std::snprintf(line, sizeof line, "%-8s p50 %.3f ms  p95 %.3f ms\n", PartName(p), copy._runP50[p] / n,
                      copy._runP95[p] / n);
        out += line;
    }
    std::snprintf(line, sizeof line, "cpu      %.3f s of the main thread\n", copy._runCpu);
    return out + line;
}

} // namespace qh
