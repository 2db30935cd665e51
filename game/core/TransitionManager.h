#pragma once
#include "engine/core/MulticastAction.h"
#include "engine/core/Routine.h"
#include "game/core/SingletonBehaviour.h"

#include <functional>
#include <string>

namespace qh {

class CanvasGroup;

// The black cover over everything: covers ("fade in") and uncovers ("fade out") the screen, and
// switches the content scene while it is covered.
class TransitionManager : public SingletonBehaviour<TransitionManager> {
public:
    static constexpr float DEFAULT_DURATION = 0.75f;
    static constexpr float DEFAULT_INTERVAL = 0.5f;
    using Callback = std::function<void()>;

    GameObject* _fadeCanvas = nullptr; // set by the scene that holds it

    void Init() override;

    bool IsFade() const { return _isFade; }
    std::string ActiveScene() const;

    MulticastAction FadeInStarted, FadeInFinished, FadeOutStarted, FadeOutFinished;
    // A switch whose target could not be loaded (no such scene, a broken map): the scene that
    // asked for it is still there and gets the screen back once uncovered. Gets the target's name.
    MulticastEvent<const std::string&> SceneSwitchFailed;
    Callback FadeInStartedOnceAction, FadeInFinishedOnceAction, FadeOutStartedOnceAction, FadeOutFinishedOnceAction;

    void CoverImmediatelyDisplay();
    void FadeIn(float duration = DEFAULT_DURATION);
    void FadeOut(float duration = DEFAULT_DURATION);
    void Fade(Callback action, float duration = DEFAULT_DURATION, float interval = DEFAULT_INTERVAL);
    RoutineHandle FadeAsync(Callback action, float duration = DEFAULT_DURATION, float interval = DEFAULT_INTERVAL);
    void FadeInTransition(const std::string& targetScene, float duration = DEFAULT_DURATION,
                          float interval = DEFAULT_INTERVAL);
    RoutineHandle FadeTransitionAsync(const std::string& targetScene, float duration = DEFAULT_DURATION,
                                      float interval = DEFAULT_INTERVAL);
    RoutineHandle FadeInAsync(float duration = DEFAULT_DURATION, float interval = DEFAULT_INTERVAL);
    RoutineHandle FadeOutAsync(float duration = DEFAULT_DURATION);
    RoutineHandle TransitionAsync(const std::string& targetScene);

    float CoverAlpha() const;
    bool IsRunCallback() const { return _isRunCallback; }

private:
    Routine Cover(float duration, float interval);
    Routine Uncover(float duration);
    Routine CoveredStep(Callback action, float duration, float interval);
    Routine SceneSwitch(std::string targetScene, float duration, float interval);
    Routine ReplaceScene(std::string targetScene);
    void ShowCanvas(bool shown);

    CanvasGroup* _fader = nullptr;
    bool _isFade = false;
    bool _isRunCallback = false;
    bool _switchFailed = false;
};

} // namespace qh
