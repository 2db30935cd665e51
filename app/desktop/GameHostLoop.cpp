#include "app/GameHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace qh {

int GameHost::RunWindow() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    // Pads plugged in before the start arrive as device-added events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warning(std::string("no gamepads: ") + SDL_GetError());
    // The window's events are read by the input hook at the start of each frame.
    while (!_engine->QuitRequested()) {
        auto frameStart = clock::now();
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        _engine->Frame(std::min(dt, 0.1f));
        if (_options.quitAfter && Time::time() >= *_options.quitAfter) break;
        auto budget = std::chrono::duration<double>(1.0 / Time::targetFrameRate());
        auto spent = clock::now() - frameStart;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    return 0;
}

} // namespace qh
