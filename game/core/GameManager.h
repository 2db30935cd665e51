#pragma once
#include "game/core/SingletonBehaviour.h"

namespace qh {

// The boot object of the "Master" scene: sets up the managers, the fixed scenes and the title,
// and saves the progress whenever the screen is covered for a scene switch.
class GameManager : public SingletonBehaviour<GameManager> {
public:
    bool _useDebugMode = false;

    bool UseDebugMode() const { return false; }
    bool IsDebugModePreparationCompleted() const { return _isDebugModePreparationCompleted; }
    bool IsProcessing() const { return _isProcessing; }
    void SetIsProcessing(bool isProcessing) { _isProcessing = isProcessing; }
    int FrameRate() const { return _frameRate; }

    void SetActiveScene(const std::string& sceneName);
    void PreTransition();
    void ChangeFrameRate(int value);

    // The creation step: tween defaults. No duplicate check for this class.
    void Awake() override;
    void Start() override;
    bool IsBooted() const { return _booted; }
    // Development start: the boot opens this scene instead of the title.
    static void SetDevelopmentStartScene(std::string name) { _developmentStartScene = std::move(name); }
    // A development run (--dev): the developer's tools, such as the title's test panel, are open.
    static void SetDevelopmentRun(bool on) { _developmentRun = on; }
    static bool IsDevelopmentRun() { return _developmentRun; }

private:
    Routine Boot();
    Routine LoadFixedScene(const char* name);
    void OnFadeInStarted() {}
    void OnFadeInFinished();
    void OnFadeOutStarted() {}
    void OnFadeOutFinished() {}
    static void ApplyFrameRate(int value);

    bool _isDebugModePreparationCompleted = false;
    bool _isProcessing = false;
    int _frameRate = 60;
    bool _booted = false;
    static inline std::string _developmentStartScene;
    static inline bool _developmentRun = false;
};

} // namespace qh
