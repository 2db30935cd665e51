#pragma once
#include <array>
#include <string>

namespace qh {

// Wall-clock cost of the frames: update (everything before drawing), draw, present (handing the
// picture to the screen, reported by the renderer) and the whole frame, plus the main thread's CPU
// time. Every few seconds of real time the window's figures go to the trace as `frame_stats`
// ({"frames": n, "update": {"p50": ms, "p95": ms}, ...}); Summary() gives the whole run's. Keeps
// fixed-size buffers: recording a frame allocates nothing.
class FrameStats {
public:
    enum class Part { Update, Draw, Present, Total, Count };
    static constexpr int kWindowFrames = 512;
    static constexpr double kTraceEverySeconds = 5.0;

    static FrameStats& Instance();

    void BeginFrame();
    void Mark(Part part, double milliseconds) { _current[(int)part] += milliseconds; }
    // Ends the frame that BeginFrame began; its total is measured here.
    void EndFrame();
    void Reset();

    // One line a part for the whole run: frames, p50 and p95 in ms, CPU time.
    std::string Summary() const;

private:
    struct Window {
        std::array<std::array<float, kWindowFrames>, (int)Part::Count> samples{};
        int frames = 0;
    };
    void Flush(Window& w, bool toTrace);
    static double Percentile(std::array<float, kWindowFrames> values, int n, double p);
    static double ThreadCpuSeconds();

    std::array<double, (int)Part::Count> _current{};
    double _frameStart = 0;
    double _windowStart = 0;
    double _cpuAtWindowStart = 0;
    Window _window;
    // The run's figures: per part the frame count and running sums of the window percentiles,
    // weighted by frames (a good enough whole-run median on steady play).
    std::array<double, (int)Part::Count> _runP50{}, _runP95{};
    long _runFrames = 0;
    double _runCpu = 0;
};

} // namespace qh
