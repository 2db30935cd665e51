// In the browser the page owns the loop: it calls one frame at each display refresh, at most at
// the game's frame rate, and none while the page is hidden.
#include "app/GameHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <exception>
#include <optional>

namespace qh {
namespace {

struct PageLoop {
    Engine* engine = nullptr;
    std::optional<double> quitAfter;
    double last = 0; // ms, the page's clock
};

double Now() {
    return emscripten_get_now();
}

// Sound stops with the game: the page's audio context is held while hidden.
void HoldSound(bool hold) {
    EM_ASM({
        const sdl = Module['SDL2'];
        const context = sdl && sdl.audioContext;
        if (!context) return;
        if ($0) context.suspend();
        else context.resume();
    }, hold ? 1 : 0);
}

void Step(void* arg) {
    auto& loop = *static_cast<PageLoop*>(arg);
    double now = Now();
    double spent = now - loop.last;
    // A refresh that comes before the frame's time is over is skipped (a 60 Hz display at 30 fps).
    double budget = 1000.0 / std::max(1, Time::targetFrameRate());
    if (spent < budget - 2.0)
        return;
    loop.last = now;
    try {
        loop.engine->Frame(static_cast<float>(std::min(spent / 1000.0, 0.1)));
    } catch (const std::exception& e) {
        // The page would only say "Exception": the reason goes to the log (and the console) first.
        Log::Error(std::string("the game stopped: ") + e.what());
        emscripten_cancel_main_loop();
        throw;
    }
    if (loop.engine->QuitRequested() || (loop.quitAfter && Time::time() >= *loop.quitAfter)) {
        Log::Info("the game ended; the page stays as it is");
        emscripten_cancel_main_loop();
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* arg) {
    auto& loop = *static_cast<PageLoop*>(arg);
    if (event->hidden) {
        emscripten_pause_main_loop();
        HoldSound(true);
    } else {
        // The time away is no game time.
        loop.last = Now();
        emscripten_resume_main_loop();
        HoldSound(false);
    }
    return EM_TRUE;
}

} // namespace

int GameHost::RunWindow() {
    static PageLoop loop;
    loop.engine = _engine.get();
    loop.quitAfter = _options.quitAfter;
    loop.last = Now();
    emscripten_set_visibilitychange_callback(&loop, EM_FALSE, OnVisibility);
    // The browser calls Step from now on; main returns and leaves the page running. (Not the
    // "simulated infinite loop": its unwinding would run the destructors of main's objects.)
    emscripten_set_main_loop_arg(Step, &loop, 0, 0);
    return 0;
}

} // namespace qh
