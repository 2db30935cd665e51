#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace qh {

// Hands SDK notifications over to the main thread: any thread may Post, the frame drains the
// queue on the main thread, in order of posting.
class MainThreadDispatcher {
public:
    static void Post(std::function<void()> fn);
    // Runs what was posted before the call; what those calls post waits for the next drain.
    static size_t Drain();
    static size_t Pending();
    static void Clear();

private:
    static inline std::mutex _mutex;
    static inline std::vector<std::function<void()>> _queue;
};

} // namespace qh
