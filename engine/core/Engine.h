#pragma once
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace qh {

// One frame of the game, in a fixed order:
// scene loads -> Start -> input hooks -> fixed steps (FixedUpdate, physics hooks) -> Update ->
// routines -> tween hooks -> LateUpdate -> late hooks (camera, snapping) -> draw hooks ->
// end-of-frame routines -> end hooks (audio) -> destroyed objects freed.
class Engine {
public:
    enum class Phase { Input, FixedStep, Tween, Late, Draw, End };
    using Hook = std::function<void(float dt)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine* Current();

    SceneManager& scenes() { return _scenes; }
    RoutineScheduler& routines() { return _routines; }

    // Returns an id for RemoveHook. Lower order runs first within a phase. A hook added while hooks
    // run first runs in the next run of its phase; one removed meanwhile is not called again, even
    // later in the same run.
    int AddHook(Phase phase, Hook hook, int order = 0);
    void RemoveHook(int id);

    // Runs one frame that lasted unscaledDt seconds of real (or virtual) time.
    void Frame(float unscaledDt);
    // Runs frames of 1/targetFrameRate until `seconds` of game time have passed or quit is asked.
    void RunFor(double seconds);

    void RequestQuit() { _quit = true; }
    bool QuitRequested() const { return _quit; }

private:
    struct HookEntry {
        int id;
        int order;
        Hook fn;
        bool removed = false;
    };
    static constexpr int kPhases = (int)Phase::End + 1;
    void RunHooks(Phase phase, float dt);
    // Files the hooks added and drops the ones removed: at once, or once the running hooks are done.
    void SettleHooks();

    RoutineScheduler _routines;
    SceneManager _scenes;
    std::array<std::vector<HookEntry>, kPhases> _hooks;
    std::vector<std::pair<Phase, HookEntry>> _hooksAdded; // not filed yet
    int _runningHooks = 0;
    bool _hooksRemoved = false;
    int _nextHook = 1;
    double _fixedAccumulator = 0;
    bool _quit = false;
};

} // namespace qh
