/*
 * Drives the game one frame at a time, passing control between the scenes, the routines and the
 * hooks registered per phase. Frame fixes the order of these steps, and RunFor repeats it with a
 * constant time step. Hook changes go through a pending list and removal marks, which SettleHooks
 * applies only while no hook is running, so a hook may add or remove hooks itself.
 */
#include "engine/core/Engine.h"

#include "engine/core/FrameStats.h"
#include "engine/core/Time.h"

#include <chrono>

#include <algorithm>

namespace qh {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() {
    g_engine = this;
    Time::ResetAll();
}

Engine::~Engine() {
    // Scenes go first, while the routines and Engine::Current() still work for anything that runs
    // during the unload.
    _scenes.UnloadAll();
    _routines.Clear();
    // A newer engine may have taken the pointer over; its registration must stay.
    if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

int Engine::AddHook(Phase phase, Hook hook, int order) {
    int id = _nextHook++;
    _hooksAdded.push_back({phase, {id, order, std::move(hook)}});
    if (_runningHooks == 0) SettleHooks();
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(_hooksAdded, [id](const auto& added) { return added.second.id == id; });
    // Only marked: a list may be being walked, and the hook may be the one running.
    for (auto& list : _hooks)
        for (auto& e : list)
            if (e.id == id) {
                e.removed = true;
                _hooksRemoved = true;
            }
    if (_runningHooks == 0) SettleHooks();
}

void Engine::RunHooks(Phase phase, float dt) {
    auto& list = _hooks[(size_t)phase];
    ++_runningHooks;
    // By index: the list does not change shape while it is walked (see AddHook and RemoveHook).
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i].removed) list[i].fn(dt);
    // Hooks can nest if one of them runs another phase; only the outermost run may reshape the
    // lists.
    if (--_runningHooks == 0) SettleHooks();
}

void Engine::SettleHooks() {
    if (_hooksRemoved)
        for (auto& list : _hooks) std::erase_if(list, [](const HookEntry& e) { return e.removed; });
    _hooksRemoved = false;
    for (auto& [phase, entry] : _hooksAdded) {
        auto& list = _hooks[(size_t)phase];
        list.push_back(std::move(entry));
        // The stable sort keeps hooks of equal order in the order they were added.
        std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.order < b.order; });
    }
    _hooksAdded.clear();
}

void Engine::Frame(float unscaledDt) {
    auto& stats = FrameStats::Instance();
    stats.BeginFrame();
    auto started = std::chrono::steady_clock::now();
    auto since = [](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    };
    Time::Advance(unscaledDt);
    float dt = Time::deltaTime();
    _scenes.ProcessPending();
    _scenes.CallStart();
    RunHooks(Phase::Input, dt);

    _fixedAccumulator += dt;
    // A long hitch does not turn into hundreds of physics steps.
    _fixedAccumulator = std::min(_fixedAccumulator, 0.25);
    // Time left over carries into the next frame. With a step of 0.02, a capped 0.25 gives 12
    // steps and leaves 0.01. The small tolerance keeps rounding from delaying a step that is due.
    while (_fixedAccumulator + 1e-7 >= Time::kFixedDeltaTime) {
        _fixedAccumulator -= Time::kFixedDeltaTime;
        _scenes.ForEachActiveComponent([](Component* c) {
            // Components that appear after CallStart wait here, and in the later passes, until
            // they have started.
            if (c->hasStarted()) c->FixedUpdate();
        });
        RunHooks(Phase::FixedStep, Time::kFixedDeltaTime);
    }

    _scenes.ForEachActiveComponent([](Component* c) {
        if (c->hasStarted()) c->Update();
    });
    _routines.ResumeUpdatePhase();
    RunHooks(Phase::Tween, dt);
    _scenes.ForEachActiveComponent([](Component* c) {
        if (c->hasStarted()) c->LateUpdate();
    });
    RunHooks(Phase::Late, dt);
    stats.Mark(FrameStats::Part::Update, since(started));
    auto drawStarted = std::chrono::steady_clock::now();
    RunHooks(Phase::Draw, dt);
    stats.Mark(FrameStats::Part::Draw, since(drawStarted));
    _routines.ResumeEndOfFramePhase();
    RunHooks(Phase::End, dt);
    _scenes.SweepDestroyed();
    stats.EndFrame();
}

void Engine::RunFor(double seconds) {
    // The end is measured in game time, and the tolerance below stops a rounding shortfall from
    // costing an extra frame. A quit request is never cleared, so later calls return at once.
    double until = Time::time() + seconds;
    while (!_quit && Time::time() + 1e-6 < until) Frame(1.0f / (float)Time::targetFrameRate());
}

} // namespace qh
