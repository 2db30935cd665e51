#pragma once
#include "engine/core/StdCompat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qh {

class RoutineScheduler;

// Shared record of one running routine: what it waits for and whether it is over.
struct RoutineState {
    enum class Phase { Update, EndOfFrame };
    std::coroutine_handle<> handle;
    std::weak_ptr<char> owner;
    bool hasOwner = false;
    Phase phase = Phase::Update;
    std::function<bool()> ready; // resume once this says yes; empty: at the next pass
    int64_t suspendedFrame = 0;
    bool mustWaitAFrame = false;
    bool done = false;
    bool running = false;
    std::weak_ptr<RoutineState> waiter; // resumed as soon as this one ends
    bool OwnerGone() const { return hasOwner && owner.expired(); }
};

// A started routine: can be awaited, stopped or asked whether it is over.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}
    bool IsDone() const { return !_state || _state->done || _state->OwnerGone(); }
    void Stop();
    const std::shared_ptr<RoutineState>& State() const { return _state; }

    bool await_ready() const { return IsDone(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const {}

private:
    std::shared_ptr<RoutineState> _state;
};

// A coroutine written as a member function: `Routine Village::StartUp() { co_await Wait(1); }`.
// It does nothing until started on an owner (Component::StartCoroutine) or awaited by another
// routine, which starts it on the awaiting routine's owner.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Release();
            _h = o._h;
            o._h = nullptr;
        }
        return *this;
    }
    ~Routine() { Release(); }
    bool Valid() const { return (bool)_h; }
    // Hands the coroutine over; the caller (the scheduler) now owns it.
    Handle Take() {
        Handle h = _h;
        _h = nullptr;
        return h;
    }

    bool await_ready() const { return !_h; }
    template <class P> bool await_suspend(std::coroutine_handle<P> parent);
    void await_resume() const {}

private:
    void Release() {
        if (_h) _h.destroy();
        _h = nullptr;
    }
    Handle _h;
};

// Scheduler of all routines of the running engine, resumed once per frame (see RoutineScheduler.h).
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    static RoutineScheduler* Current();

    // Runs the routine up to its first wait right away and keeps it until it ends or its owner dies.
    RoutineHandle Start(Routine routine, std::weak_ptr<char> owner, bool hasOwner = true);
    void StopAllOf(const std::weak_ptr<char>& owner);
    void Stop(const std::shared_ptr<RoutineState>& state);

    void ResumeUpdatePhase();
    void ResumeEndOfFramePhase();
    size_t Count() const { return _routines.size(); }
    void Clear();

    // Used by the awaitables.
    void Resume(const std::shared_ptr<RoutineState>& state);

private:
    void RunPhase(RoutineState::Phase phase);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void Sweep();
    std::vector<std::shared_ptr<RoutineState>> _routines;
};

// --- awaitables --------------------------------------------------------------------------------

namespace detail {
template <class P> std::shared_ptr<RoutineState> StateOf(std::coroutine_handle<P> h) { return h.promise().state; }
void Suspend(const std::shared_ptr<RoutineState>& s, RoutineState::Phase phase, std::function<bool()> ready,
             bool mustWaitAFrame);
double WaitDeadline(float seconds);
bool WaitReached(double deadline);
} // namespace detail

// Waits `seconds` of scaled game time (at least until the next frame).
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const {}
};

struct NextFrame {
    bool await_ready() const { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(detail::StateOf(h), RoutineState::Phase::Update, nullptr, true);
    }
    void await_resume() const {}
};

// Resumes after this frame has been drawn.
struct EndOfFrame {
    bool await_ready() const { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(detail::StateOf(h), RoutineState::Phase::EndOfFrame, nullptr, false);
    }
    void await_resume() const {}
};

// Resumes once the condition holds (checked at once, then once per frame).
struct Until {
    std::function<bool()> condition;
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return !condition || condition(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(detail::StateOf(h), RoutineState::Phase::Update, condition, false);
    }
    void await_resume() const {}
};

// Resumes while the condition holds no longer.
inline Until While(std::function<bool()> c) {
    return Until([c = std::move(c)] { return !c(); });
}

template <class P> void Wait::await_suspend(std::coroutine_handle<P> h) {
    double until = detail::WaitDeadline(seconds);
    detail::Suspend(detail::StateOf(h), RoutineState::Phase::Update, [until] { return detail::WaitReached(until); },
                    true);
}

template <class P> void RoutineHandle::await_suspend(std::coroutine_handle<P> h) {
    auto self = detail::StateOf(h);
    _state->waiter = self;
    auto target = _state;
    detail::Suspend(self, RoutineState::Phase::Update,
                    [target] { return target->done || target->OwnerGone(); }, false);
}

template <class P> bool Routine::await_suspend(std::coroutine_handle<P> parent) {
    auto parentState = detail::StateOf(parent);
    auto child = RoutineScheduler::Current()->Start(std::move(*this), parentState->owner, parentState->hasOwner);
    if (child.IsDone()) return false;
    child.State()->waiter = parentState;
    auto target = child.State();
    detail::Suspend(parentState, RoutineState::Phase::Update,
                    [target] { return target->done || target->OwnerGone(); }, false);
    return true;
}

} // namespace qh
