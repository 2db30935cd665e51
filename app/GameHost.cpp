/*
 * Builds the game around an Engine, feeds it input and runs it in a window or headless. Run starts
 * SDL and calls Boot, which takes the data folder, loads the script if one was asked for, creates
 * the systems, installs the hooks and loads the first scene. From then on the host works through
 * those hooks: window events, quit signals and scripted actions meet in the input hook, and the
 * draw hook also saves the screenshots. The hooks hold `this` and use the renderer and tweens, so
 * the engine must be gone before they are.
 */
#include "app/GameHost.h"

#include "app/Demo.h"
#include "app/QuitSignals.h"
#include "app/ScriptedInput.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/Renderer.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenManager.h"
#include "game/actors/Crowd.h"
#include "game/core/GameManager.h"
#include "game/core/SceneName.h"
#include "game/core/SceneRegistry.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataManager.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

namespace qh {
namespace {

// A stick at rest reads a little off centre; below this it counts as centred.
constexpr float kStickDeadZone = 0.2f;

// Maps a raw axis to -1..1. SDL's range is -32768 to 32767, so the lowest value would come out
// just under -1 without the clamp. What lies beyond the dead zone is stretched over the full
// range, so there is no jump at its edge: 16384 is about 0.5 and gives (0.5 - 0.2) / 0.8 = 0.375.
float StickValue(Sint16 raw) {
    float v = std::max(-1.f, raw / 32767.f);
    float a = std::fabs(v);
    return a < kStickDeadZone ? 0.f : std::copysign((a - kStickDeadZone) / (1 - kStickDeadZone), v);
}

// Null for a button the game has no name for; FeedInputEvent drops those.
const char* PadButtonName(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "Pad:A";
    case SDL_CONTROLLER_BUTTON_B: return "Pad:B";
    case SDL_CONTROLLER_BUTTON_X: return "Pad:X";
    case SDL_CONTROLLER_BUTTON_Y: return "Pad:Y";
    case SDL_CONTROLLER_BUTTON_BACK: return "Pad:Back";
    case SDL_CONTROLLER_BUTTON_START: return "Pad:Start";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Pad:LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Pad:RightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Pad:DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Pad:DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Pad:DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Pad:DPadRight";
    default: return nullptr;
    }
}

// Fingers get small ids from 1 up (the mouse is 0), reused once lifted.
int FingerId(SDL_FingerID finger, bool lifting) {
    static std::map<SDL_FingerID, int> ids;
    auto it = ids.find(finger);
    int id = 0;
    if (it != ids.end()) {
        id = it->second;
    } else {
        auto taken = [](int i) {
            for (auto& entry : ids)
                if (entry.second == i) return true;
            return false;
        };
        // The lowest free id: with fingers 1 and 2 down, lifting 1 gives the next finger 1 again.
        for (id = 1; taken(id); ++id) {
        }
        ids[finger] = id;
    }
    // After the id was read, so the lift itself still carries the number its press had.
    if (lifting) ids.erase(finger);
    return id;
}

// One window event into the frame's input: mouse, fingers, keys, game controllers.
void FeedInputEvent(const SDL_Event& e, const Renderer& renderer) {
    auto toScreen = [&](int x, int y) {
        SDL_Point p = renderer.WindowToScreen(x, y);
        return Vec2{(float)p.x, (float)p.y};
    };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches come as finger events; SDL's mouse copies of them would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Input::PushPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0,
                            toScreen(e.button.x, e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        // The mouse is treated like a finger: it moves the pointer only while the left button is
        // held.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
        Input::PushPointer({PointerEvent::Type::Move, 0, toScreen(e.motion.x, e.motion.y)});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int w = renderer.width(), h = renderer.height();
        // SDL gives finger positions as fractions of the window, so they are scaled to window
        // units before toScreen converts them the way it does a mouse position.
        if (SDL_Window* win = renderer.window()) SDL_GetWindowSize(win, &w, &h);
        auto type = e.type == SDL_FINGERDOWN   ? PointerEvent::Type::Down
                    : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                             : PointerEvent::Type::Move;
        int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERUP);
        Input::PushPointer({type, id, toScreen((int)(e.tfinger.x * w), (int)(e.tfinger.y * h))});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) break;
        Input::SetKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
    // SDL reports a controller's axes and buttons only once it is open. `which` is a device index
    // here but an instance id on removal, hence the lookup below.
    case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
        // A pad pulled out sends no more motion, so a stick held at that moment would stay pushed.
        Input::SetAxis("PadX", 0);
        Input::SetAxis("PadY", 0);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // The stick's y grows downwards; the game's axes grow upwards.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Input::SetAxis("PadX", StickValue(e.caxis.value));
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Input::SetAxis("PadY", -StickValue(e.caxis.value));
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const char* name = PadButtonName(e.cbutton.button))
            Input::SetKey(name, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default: break;
    }
}

} // namespace

GameHost::GameHost(CommandLine options) : _options(std::move(options)) {}

// The listener holds `this`, so it goes first. The engine goes before the audio, tweens and
// renderer because its hooks use them, and the trace and log are closed only after these have been
// taken down.
GameHost::~GameHost() {
    if (_traceListener) Trace::RemoveListener(_traceListener);
    _engine.reset();
    _audio.reset();
    _tweens.reset();
    _renderer.reset();
    Trace::Close();
    Log::CloseFile();
}

// Must have succeeded before engine(), renderer() or Advance is used, as they dereference pointers
// created here. A failing step ends it with false, while the steps before it have already taken
// effect.
bool GameHost::Boot() {
    std::error_code ec;
    std::filesystem::create_directories(_options.dataDir, ec);
    if (ec) {
        Log::Error("cannot create the data folder " + _options.dataDir + ": " + ec.message());
        return false;
    }
    // Before anything of the folder is touched: a second game would write the same save and log.
    std::string lockError;
    if (!_folderLock.Acquire(_options.dataDir, lockError)) {
        std::fprintf(stderr, "quillhaven: %s; close that game first, or start this one with another --data-dir\n",
                     lockError.c_str());
        return false;
    }
    Log::OpenFile((std::filesystem::path(_options.dataDir) / "quillhaven.log").string());
    if (const char* c = std::getenv("QH_CONTENT_DIR")) Resources::SetRoots({c, QH_ASSET_DIR});
    if (!_options.traceFile.empty() && !Trace::Open(_options.traceFile)) {
        Log::Error("cannot write the trace file " + _options.traceFile);
        return false;
    }
    // Only the scene loads: a run without a trace file records nothing else.
    _traceListener = Trace::AddListener(
        [this](const Trace::Fields& f) { _visited.push_back(f.value("name", "")); }, "scene_loaded");
    if (_options.seed) Random::Seed(*_options.seed);
    SaveDataManager::SetDataFolder(_options.dataDir);
    Services::Configure({.headless = _options.headless, .dataDir = _options.dataDir});

    // After the content roots are set, since a demo's file is looked up through Resources, and
    // before the start scene and the development run are handed to GameManager, since a demo may
    // set both.
    if (!LoadScriptedInput()) return false;

    _engine = std::make_unique<Engine>();
    _tweens = std::make_unique<TweenManager>();
    RenderCaches::SetEnabled(_options.renderCaches);
    const std::string& how = _options.renderer;
    // Any name but "software" and "auto" means accelerated. A name other than "accelerated" itself
    // is also passed on as the driver: "opengl" gives the Accelerated backend with driver
    // "opengl".
    const auto backend = how == "software" ? Renderer::Backend::Software
                         : how == "auto"   ? Renderer::Backend::Auto
                                           : Renderer::Backend::Accelerated;
    _renderer = std::make_unique<Renderer>(_options.width, _options.height, !_options.headless, "Quillhaven", backend,
                                           backend == Renderer::Backend::Accelerated && how != "accelerated" ? how : "");
    if (_renderer->hasWindow()) Log::Info("drawing with " + _renderer->driverName());
    // Headless runs keep the same voice timing on a silent device driven by game time.
    _audio = AudioSystem::Create(_options.headless);
    _audio->AttachTo(*_engine);
    InstallHooks();
    SceneRegistry::RegisterAll(_engine->scenes());
    GameManager::SetDevelopmentStartScene(_options.scene);
    GameManager::SetDevelopmentRun(_options.dev);
    if (!_engine->scenes().LoadSceneNow(SceneName::MASTER)) return false;
    return true;
}

void GameHost::InstallHooks() {
    // Each frame's input first: the window's events, then the scripted actions due now.
    _engine->AddHook(
        Engine::Phase::Input,
        [this](float) {
            Input::BeginFrame();
            if (_renderer->hasWindow() && !PumpWindowEvents()) _engine->RequestQuit();
            if (QuitSignals::Received()) _engine->RequestQuit();
            if (_script) _script->Apply(Time::time());
            PlaceCrowdWhenReady();
        },
        -100);
    Services::Install(*_engine);
    PhysicsWorld::InstallInto(*_engine);
    _engine->AddHook(Engine::Phase::Tween,
                     [this](float dt) { _tweens->Update(dt, Time::unscaledDeltaTime()); });
    // Headless runs draw only the frames somebody looks at: screenshots, or tests that ask.
    _engine->AddHook(Engine::Phase::Draw, [this](float) {
        bool shot = ScreenshotDue();
        if (_renderer->hasWindow() || shot || _alwaysDraw) RenderSystem::DrawFrame(*_renderer, _engine->scenes());
        if (shot) TakeDueScreenshots();
    });
}

void GameHost::PlaceCrowdWhenReady() {
    // Tried every frame until it works: `_crowdPlaced` is set only once there is a scene, and then
    // keeps a second crowd out.
    if (_crowdPlaced || _options.crowd <= 0 || !Crowd::HeroInControl()) return;
    Scene* scene = _engine->scenes().GetActiveScene();
    if (!scene) return;
    _crowdPlaced = true;
    Crowd::StandAroundCamera(*scene, _options.crowd);
    Log::Info(std::to_string(_options.crowd) + " villagers placed in view");
}

// Looks at the next picture alone. The 1e-6 lets a game time that summed up to just under the
// asked second count as reached.
bool GameHost::ScreenshotDue() const {
    return _nextShot < _options.screenshots.size() && Time::time() + 1e-6 >= _options.screenshots[_nextShot].at;
}

void GameHost::TakeDueScreenshots() {
    while (_nextShot < _options.screenshots.size() && Time::time() + 1e-6 >= _options.screenshots[_nextShot].at) {
        // The index moves on before the save, so a picture that cannot be written is not tried
        // again. Pictures that fall due together are saved from the same frame.
        const auto& shot = _options.screenshots[_nextShot++];
        if (_renderer->SavePng(shot.file)) Log::Info("screenshot " + shot.file);
    }
}

void GameHost::Advance(double seconds) { _engine->RunFor(seconds); }

int GameHost::RunHeadless() {
    // Screenshots are taken in order of their time.
    double quitAt = _options.quitAfter.value_or(10.0);
    auto started = std::chrono::steady_clock::now();
    _engine->RunFor(quitAt);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("Ran %.1f s of game time in %.2f s.\n", Time::time(), wall);
    std::printf("Scenes loaded:");
    for (auto& s : _visited) std::printf(" %s", s.c_str());
    std::printf("\nSave file: %s\n", SaveData::GetSaveFilePath().c_str());
    return 0;
}

// False once the window was asked to close. The queue is still emptied then, so events behind the
// quit reach the input.
bool GameHost::PumpWindowEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        else FeedInputEvent(e, *_renderer);
    }
    return open;
}

// Demo and input file go into one queue, the demo's actions first. An unknown demo or unreadable
// file stops the start; a bad line is only logged and skipped by LoadFile.
bool GameHost::LoadScriptedInput() {
    if (_options.inputFile.empty() && _options.demo.empty()) return true;
    _script = std::make_unique<ScriptedInput>();
    if (!_options.demo.empty()) {
        auto path = Demo::PathOf(_options.demo);
        if (!path) {
            Log::Error("no demo named \"" + _options.demo + "\" in content/demos");
            return false;
        }
        if (!_script->LoadFile(*path)) return false;
        // A --scene on the command line wins over the scene the demo names.
        if (_options.scene.empty()) _options.scene = Demo::StartSceneOf(*path);
        if (Demo::AsksForDevelopmentRun(*path)) _options.dev = true;
    }
    if (!_options.inputFile.empty() && !_script->LoadFile(_options.inputFile)) return false;
    // A headless run plays the script to its end instead of stopping at the default time.
    if (_options.headless && !_options.quitAfter) {
        // An hour is only the outer limit. A script without a quit action of its own asks for the
        // end one second after it has finished; HasQuitAction reads the queue, so both files must
        // be loaded by now.
        _options.quitAfter = 3600.0;
        if (!_script->HasQuitAction()) _script->SetQuitWhenFinished(1.0);
    }
    return true;
}

int GameHost::Run() {
    // Our own handlers, so a headless run (which reads no window events) stops on them too.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Before Boot, so a signal during loading is remembered and the first frame's input hook acts
    // on it.
    QuitSignals::Install();
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "quillhaven: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    if (!Boot()) return 1;
    FrameStats::Instance().Reset();
    int code = _renderer->hasWindow() ? RunWindow() : RunHeadless();
    if (_options.perf) std::printf("%s", FrameStats::Instance().Summary().c_str());
    if (int signal = QuitSignals::Received()) {
        Log::Info("stopped by signal " + std::to_string(signal));
        // The shell's convention for a program ended by a signal: SIGINT (2) gives 130, SIGTERM
        // (15) gives 143.
        return 128 + signal;
    }
    return code;
}

} // namespace qh
