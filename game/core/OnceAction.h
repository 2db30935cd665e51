#pragma once
// One-shot callbacks ("once" actions): each runs at most once, then stays empty until set again.
#include <functional>
#include <utility>

namespace qh {

// Takes the callback out before running it, so a callback that sets a new one keeps it for the
// next time.
inline void RunOnce(std::function<void()>& once) {
    auto run = std::move(once);
    once = nullptr;
    if (run)
        run();
}

// Adds `step` after whatever `once` already does.
inline void AppendOnce(std::function<void()>& once, std::function<void()> step) {
    if (!once) {
        once = std::move(step);
        return;
    }
    once = [first = std::move(once), second = std::move(step)] {
        first();
        second();
    };
}

} // namespace qh
