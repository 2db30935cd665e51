#include "app/GameHost.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneName.h"
#include "game/core/SceneRegistry.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataManager.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace qh {

GameHost::GameHost(CommandLine options) : _options(std::move(options)) {}

GameHost::~GameHost() {
    if (_traceListener) Trace::RemoveListener(_traceListener);
    _engine.reset();
    _audio.reset();
    _tweens.reset();
    _renderer.reset();
    Trace::Close();
    Log::CloseFile();
}

bool GameHost::Boot() {
    std::error_code ec;
    std::filesystem::create_directories(_options.dataDir, ec);
    if (ec) {
        Log::Error("cannot create the data folder " + _options.dataDir + ": " + ec.message());
        return false;
    }
    Log::OpenFile((std::filesystem::path(_options.dataDir) / "quillhaven.log").string());
    if (const char* c = std::getenv("QH_CONTENT_DIR")) Resources::SetRoots({c, QH_ASSET_DIR});
    if (!_options.traceFile.empty() && !Trace::Open(_options.traceFile)) {
        Log::Error("cannot write the trace file " + _options.traceFile);
        return false;
    }
    _traceListener = Trace::AddListener([this](const Trace::Fields& f) {
        if (f.value("event", "") == "scene_loaded") _visited.push_back(f.value("name", ""));
    });
    if (_options.seed) Random::Seed(*_options.seed);
    SaveDataManager::SetDataFolder(_options.dataDir);
    Services::Configure({.headless = _options.headless, .dataDir = _options.dataDir});

    _engine = std::make_unique<Engine>();
    _tweens = std::make_unique<TweenManager>();
    _renderer = std::make_unique<Renderer>(_options.width, _options.height, !_options.headless);
    // Headless runs keep the same voice timing on a silent device driven by game time.
    _audio = AudioSystem::Create(_options.headless);
    _audio->AttachTo(*_engine);
    InstallHooks();
    SceneRegistry::RegisterAll(_engine->scenes());
    GameManager::SetDevelopmentStartScene(_options.scene);
    if (!_engine->scenes().LoadSceneNow(SceneName::MASTER)) return false;
    return true;
}

void GameHost::InstallHooks() {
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

bool GameHost::ScreenshotDue() const {
    return _nextShot < _options.screenshots.size() && Time::time() + 1e-6 >= _options.screenshots[_nextShot].at;
}

void GameHost::TakeDueScreenshots() {
    while (_nextShot < _options.screenshots.size() && Time::time() + 1e-6 >= _options.screenshots[_nextShot].at) {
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

bool GameHost::PumpWindowEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) return false;
    return true;
}

int GameHost::RunWindow() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!_engine->QuitRequested()) {
        if (!PumpWindowEvents()) break;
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

int GameHost::Run() {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "quillhaven: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    if (!Boot()) return 1;
    int code = _renderer->hasWindow() ? RunWindow() : RunHeadless();
    return code;
}

} // namespace qh
