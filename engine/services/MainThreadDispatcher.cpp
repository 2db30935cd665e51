/*
 * Collects callables from several threads under one mutex and runs them on the thread that calls
 * Drain.
 */
#include "engine/services/MainThreadDispatcher.h"

namespace qh {

void MainThreadDispatcher::Post(std::function<void()> fn) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(fn));
}

size_t MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        // The callables run without the lock held, so one that posts again does not deadlock.
        batch.swap(_queue);
    }
    for (auto& fn : batch)
        if (fn)
            fn();
    return batch.size();
}

size_t MainThreadDispatcher::Pending() {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(_mutex);
    _queue.clear();
}

} // namespace qh
