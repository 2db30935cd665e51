/*
 * Runs coroutines in step with the frames. Start resumes a routine at once; each wait then records
 * a phase and an optional condition in the shared state, and RunPhase resumes the routines whose
 * wait is over. Finish destroys the coroutine and lets a routine waiting for it go on. Finished
 * states stay in the list until the sweep at the end of a phase, so the code in between checks
 * done.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace qh {
namespace {
RoutineScheduler* g_current = nullptr;
// Frame times are sums of 1/60 steps; a little slack keeps a 0.75 s wait from slipping a frame.
constexpr double kWaitSlack = 1e-5;
} // namespace

// Logs the exception and swallows it, so a failing routine ends like a finished one and does not
// unwind into the scheduler's loop.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

void RoutineHandle::Stop() {
    if (_state && RoutineScheduler::Current()) RoutineScheduler::Current()->Stop(_state);
}

namespace detail {
void Suspend(const std::shared_ptr<RoutineState>& s, RoutineState::Phase phase, std::function<bool()> ready,
             bool mustWaitAFrame) {
    s->phase = phase;
    s->ready = std::move(ready);
    s->suspendedFrame = Time::frameCount();
    s->mustWaitAFrame = mustWaitAFrame;
}
double WaitDeadline(float seconds) { return Time::time() + seconds; }
// Steps that add up to 0.749999 still end a 0.75 s wait, since 0.749999 + 0.00001 = 0.750009.
bool WaitReached(double deadline) { return Time::time() + kWaitSlack >= deadline; }
} // namespace detail

RoutineScheduler::RoutineScheduler() { g_current = this; }
RoutineScheduler::~RoutineScheduler() {
    Clear();
    // A scheduler made later may have taken over as current; its pointer must stay.
    if (g_current == this) g_current = nullptr;
}
RoutineScheduler* RoutineScheduler::Current() { return g_current; }

RoutineHandle RoutineScheduler::Start(Routine routine, std::weak_ptr<char> owner, bool hasOwner) {
    if (!routine.Valid()) return {};
    auto h = routine.Take();
    auto state = h.promise().state;
    state->handle = h;
    state->owner = std::move(owner);
    state->hasOwner = hasOwner;
    // Listed before it first runs, so StopAllOf can find it even while its first stretch is
    // executing.
    _routines.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->done || state->running || !state->handle) return;
    if (state->OwnerGone()) {
        Finish(state);
        return;
    }
    // Blocks a nested Resume and tells Finish and Stop that the coroutine is executing and must
    // not be destroyed.
    state->running = true;
    // Cleared before resuming, because the routine's next wait sets a new condition during the
    // resume, and clearing afterwards would wipe it.
    state->ready = nullptr;
    state->handle.resume();
    state->running = false;
    if (state->handle.done()) Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    state->done = true;
    if (state->handle && !state->running) {
        state->handle.destroy();
        state->handle = nullptr;
    }
    // The routine waiting for this one goes on in the same frame, not a frame later.
    if (auto waiter = state->waiter.lock()) {
        // The link is dropped first, so the waiter is resumed from here once at most.
        state->waiter.reset();
        if (!waiter->done && !waiter->running && waiter->phase == RoutineState::Phase::Update) Resume(waiter);
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    // Cutting the link first means that Finish does not resume the waiter of a stopped routine.
    state->waiter.reset();
    if (state->running) {
        // Stopping itself from inside: it ends at its next wait.
        state->owner.reset();
        state->hasOwner = true;
        return;
    }
    Finish(state);
}

void RoutineScheduler::StopAllOf(const std::weak_ptr<char>& owner) {
    // Stopping destroys coroutines, and the destructors of their locals may start or stop others;
    // the copy keeps this loop valid.
    auto snapshot = _routines;
    for (auto& s : snapshot) {
        if (!s->hasOwner || s->done) continue;
        // Neither token ordering before the other means they share one owner; unlike comparing
        // locked pointers, this also works once the tokens have expired.
        if (!s->owner.owner_before(owner) && !owner.owner_before(s->owner)) Stop(s);
    }
}

void RoutineScheduler::RunPhase(RoutineState::Phase phase) {
    // Routines started during this phase are not in the copy, so the loop does not visit them
    // until a later call.
    auto snapshot = _routines;
    int64_t frame = Time::frameCount();
    for (auto& s : snapshot) {
        if (s->done || s->running) continue;
        if (s->OwnerGone()) {
            Finish(s);
            continue;
        }
        if (s->phase != phase) continue;
        // A routine that must wait and was suspended in frame 10 goes on in frame 11 at the
        // earliest.
        if (s->mustWaitAFrame && s->suspendedFrame >= frame) continue;
        if (phase == RoutineState::Phase::EndOfFrame && s->suspendedFrame > frame) continue;
        if (s->ready && !s->ready()) continue;
        Resume(s);
    }
    Sweep();
}

void RoutineScheduler::ResumeUpdatePhase() { RunPhase(RoutineState::Phase::Update); }
void RoutineScheduler::ResumeEndOfFramePhase() { RunPhase(RoutineState::Phase::EndOfFrame); }

void RoutineScheduler::Sweep() {
    std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

void RoutineScheduler::Clear() {
    // Emptied first, so code run by the destructors of a routine's locals finds no half-cleared
    // list. Waiters are unlinked and Finish is not used, so nothing is resumed during the
    // clearing.
    auto all = std::move(_routines);
    _routines.clear();
    for (auto& s : all) {
        s->waiter.reset();
        if (s->handle && !s->running) {
            s->handle.destroy();
            s->handle = nullptr;
        }
        s->done = true;
    }
}

} // namespace qh
