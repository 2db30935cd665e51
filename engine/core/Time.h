#pragma once
#include <cstdint>

namespace qh {

// Game time of the running engine. Scaled time is what waits and tweens use.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static float deltaTime() { return _delta; }
    static float unscaledDeltaTime() { return _unscaledDelta; }
    static double time() { return _time; }
    static double unscaledTime() { return _unscaledTime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float s) { _timeScale = s < 0 ? 0 : s; }
    static int64_t frameCount() { return _frame; }
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : 60; }

    // Only the engine's loop moves time.
    static void Advance(float unscaledDt);
    static void ResetAll();

private:
    static inline float _delta = 0, _unscaledDelta = 0, _timeScale = 1;
    static inline double _time = 0, _unscaledTime = 0;
    static inline int64_t _frame = 0;
    static inline int _targetFrameRate = 60;
};

} // namespace qh
