#pragma once
#include "app/CommandLine.h"
#include "game/save/DataFolderLock.h"

#include <memory>
#include <string>
#include <vector>

namespace qh {

class Engine;
class TweenManager;
class Renderer;
class AudioSystem;
class ScriptedInput;

// Runs the game: builds the engine, opens the window (or not), boots "Master" and loops.
class GameHost {
public:
    explicit GameHost(CommandLine options);
    ~GameHost();
    // Returns the process exit code.
    int Run();

    Engine& engine() { return *_engine; }
    // Runs headless frames for `seconds` of game time (tests).
    void Advance(double seconds);
    const std::vector<std::string>& ScenesVisited() const { return _visited; }
    bool Boot();
    // Draws every frame even headless (tests that read pixels).
    void SetAlwaysDraw(bool on) { _alwaysDraw = on; }
    Renderer& renderer() { return *_renderer; }
    // The --input / --demo actions being played; null without them.
    ScriptedInput* scriptedInput() { return _script.get(); }

private:
    void InstallHooks();
    // --crowd: the villagers stand in view the first frame the hero is in the player's hands.
    void PlaceCrowdWhenReady();
    bool ScreenshotDue() const;
    void TakeDueScreenshots();
    bool PumpWindowEvents();
    bool LoadScriptedInput();
    int RunHeadless();
    int RunWindow();

    CommandLine _options;
    DataFolderLock _folderLock;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<AudioSystem> _audio;
    std::vector<std::string> _visited;
    size_t _nextShot = 0;
    int _traceListener = 0;
    bool _alwaysDraw = false;
    bool _crowdPlaced = false;
    std::unique_ptr<ScriptedInput> _script;
};

} // namespace qh
