#include "engine/core/Engine.h"

#include "engine/core/Time.h"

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
    _scenes.UnloadAll();
    _routines.Clear();
    if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

int Engine::AddHook(Phase phase, Hook hook, int order) {
    int id = _nextHook++;
    auto& list = _hooks[phase];
    list.push_back({id, order, std::move(hook)});
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return id;
}

void Engine::RemoveHook(int id) {
    for (auto& [phase, list] : _hooks) std::erase_if(list, [id](const HookEntry& e) { return e.id == id; });
}

void Engine::RunHooks(Phase phase, float dt) {
    auto it = _hooks.find(phase);
    if (it == _hooks.end()) return;
    auto list = it->second;
    for (auto& h : list) h.fn(dt);
}

void Engine::Frame(float unscaledDt) {
    Time::Advance(unscaledDt);
    float dt = Time::deltaTime();
    _scenes.ProcessPending();
    _scenes.CallStart();
    RunHooks(Phase::Input, dt);

    _fixedAccumulator += dt;
    // A long hitch does not turn into hundreds of physics steps.
    _fixedAccumulator = std::min(_fixedAccumulator, 0.25);
    while (_fixedAccumulator + 1e-7 >= Time::kFixedDeltaTime) {
        _fixedAccumulator -= Time::kFixedDeltaTime;
        _scenes.ForEachActiveComponent([](Component* c) {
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
    RunHooks(Phase::Draw, dt);
    _routines.ResumeEndOfFramePhase();
    RunHooks(Phase::End, dt);
    _scenes.SweepDestroyed();
}

void Engine::RunFor(double seconds) {
    double until = Time::time() + seconds;
    while (!_quit && Time::time() + 1e-6 < until) Frame(1.0f / (float)Time::targetFrameRate());
}

} // namespace qh
