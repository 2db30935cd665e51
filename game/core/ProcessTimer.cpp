/*
 * Adds up time over start and stop pairs in one shared Watch: finished stretches sit in
 * accumulated, and Elapsed adds the running one on each read. The unit getters all derive from
 * Elapsed, so they can be read without stopping.
 */
#include "game/core/ProcessTimer.h"

namespace qh {
namespace {
struct Watch {
    ProcessTimer::Clock clock = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
    bool running = false;
    std::chrono::nanoseconds startedAt{0};
    std::chrono::nanoseconds accumulated{0};
};
Watch& W() {
    static Watch w;
    return w;
}
using Ms = std::chrono::duration<double, std::milli>;
} // namespace

void ProcessTimer::SetClockForTesting(Clock clock) {
    // A fresh Watch also drops the running state and the sum, since readings of two different
    // clocks can't be subtracted; an empty clock leaves the default steady one in place.
    W() = Watch{};
    if (clock) W().clock = std::move(clock);
}

std::chrono::nanoseconds ProcessTimer::Elapsed() {
    auto e = W().accumulated;
    if (W().running) e += W().clock() - W().startedAt;
    return e;
}

void ProcessTimer::Start() {
    // A second Start keeps the first start time, so the stretch already under way isn't lost.
    if (W().running) return;
    W().running = true;
    W().startedAt = W().clock();
}

void ProcessTimer::Reset() {
    W().running = false;
    W().accumulated = std::chrono::nanoseconds{0};
}

void ProcessTimer::Restart() {
    Reset();
    Start();
}

float ProcessTimer::Stop() {
    if (W().running) {
        W().accumulated += W().clock() - W().startedAt;
        W().running = false;
    }
    return TotalSeconds();
}

bool ProcessTimer::IsRunning() { return W().running; }

float ProcessTimer::TotalMilliseconds() { return (float)Ms(Elapsed()).count(); }
float ProcessTimer::TotalSeconds() { return TotalMilliseconds() / 1000.f; }
float ProcessTimer::TotalMinutes() { return TotalSeconds() / 60.f; }
float ProcessTimer::TotalHours() { return TotalMinutes() / 60.f; }
float ProcessTimer::TotalDays() { return TotalHours() / 24.f; }
// The int getters give one part of the reading, the float ones the whole span: at 90,500 ms
// Milliseconds is 500, Seconds 30 and Minutes 1, while TotalSeconds is 90.5.
int ProcessTimer::Milliseconds() { return (int)(std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count() % 1000); }
int ProcessTimer::Seconds() { return (int)(std::chrono::duration_cast<std::chrono::seconds>(Elapsed()).count() % 60); }
int ProcessTimer::Minutes() { return (int)(std::chrono::duration_cast<std::chrono::minutes>(Elapsed()).count() % 60); }
int ProcessTimer::Hours() { return (int)(std::chrono::duration_cast<std::chrono::hours>(Elapsed()).count() % 24); }
int ProcessTimer::Days() { return (int)(std::chrono::duration_cast<std::chrono::hours>(Elapsed()).count() / 24); }

float ProcessTimer::MeasureAction(const std::function<void()>& action, int loopCount, bool isAverage) {
    if (!action || loopCount <= 0) return 0.f;
    float sum = 0;
    for (int i = 0; i < loopCount; ++i) {
        // Each round clears the shared watch, so an earlier measurement is lost and the last
        // round's time stays behind.
        Restart();
        action();
        sum += Stop();
    }
    return isAverage ? sum / (float)loopCount : sum;
}

} // namespace qh
