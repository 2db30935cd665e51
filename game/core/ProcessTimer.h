#pragma once
#include <chrono>
#include <functional>

namespace qh {

// One class-wide stopwatch for measuring pieces of code during development.
class ProcessTimer {
public:
    static void Start();
    static void Reset();
    static void Restart();
    static float Stop();
    static bool IsRunning();

    static float TotalMilliseconds();
    static float TotalSeconds();
    static float TotalMinutes();
    static float TotalHours();
    static float TotalDays();
    static int Milliseconds();
    static int Seconds();
    static int Minutes();
    static int Hours();
    static int Days();

    // Sum (or average) of loopCount timed runs; 0 without an action or rounds.
    static float MeasureAction(const std::function<void()>& action, int loopCount, bool isAverage);

    // Tests drive the clock by hand.
    using Clock = std::function<std::chrono::nanoseconds()>;
    static void SetClockForTesting(Clock clock);

private:
    static std::chrono::nanoseconds Elapsed();
};

} // namespace qh
