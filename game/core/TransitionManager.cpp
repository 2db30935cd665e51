/*
 * Fades a cover over the screen and swaps the content scene beneath it with coroutines: Cover
 * raises the alpha to 1, Uncover lowers it to 0, and CoveredStep and SceneSwitch chain work behind
 * the cover. _isFade stays set from the start of a cover until the uncover tween completes.
 * _isRunCallback lets Cover and Uncover report their start and finish; SceneSwitch sets it, and
 * the Uncover that ends the switch clears it.
 */
#include "game/core/TransitionManager.h"

#include "game/core/OnceAction.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace qh {

void TransitionManager::Init() {
    // Without a canvas _fader stays null; the fades then show nothing but still wait their full
    // time, so callers keep the same timing.
    if (!_fadeCanvas) return;
    ShowCanvas(false);
    _fader = _fadeCanvas->GetComponent<CanvasGroup>();
}

std::string TransitionManager::ActiveScene() const {
    Scene* s = SceneManager::Current() ? SceneManager::Current()->GetActiveScene() : nullptr;
    return s ? s->name() : std::string();
}

float TransitionManager::CoverAlpha() const {
    // A hidden canvas counts as 0 whatever alpha its group still holds.
    return _fader && _fadeCanvas && _fadeCanvas->activeSelf() ? _fader->alpha : 0.f;
}

void TransitionManager::ShowCanvas(bool shown) {
    if (_fadeCanvas) _fadeCanvas->SetActive(shown);
}

void TransitionManager::CoverImmediatelyDisplay() {
    ShowCanvas(true);
    if (_fader) _fader->alpha = 1.f;
    // Stays set until a later Uncover clears it. Both events fire here whatever _isRunCallback
    // says, but the once-only callbacks don't.
    _isFade = true;
    Trace::Event("fade", {{"kind", "cover"}, {"duration", 0.0}});
    FadeInStarted.Invoke();
    FadeInFinished.Invoke();
}

Routine TransitionManager::Cover(float duration, float interval) {
    _isFade = true;
    ShowCanvas(true);
    if (_isRunCallback) {
        RunOnce(FadeInStartedOnceAction);
        FadeInStarted.Invoke();
    }
    Trace::Event("fade", {{"kind", "cover"}, {"duration", duration}});
    if (_fader) {
        CanvasGroup* fader = _fader;
        Tweens::Float([fader] { return fader->alpha; }, [fader](float a) { fader->alpha = a; }, 1.f, duration)
            ->SetTarget(_fadeCanvas->LifeToken());
    }
    // Waits for the time rather than for the tween, so the routine also goes on when there is no
    // fader.
    co_await Wait(duration);
    if (_isRunCallback) {
        RunOnce(FadeInFinishedOnceAction);
        FadeInFinished.Invoke();
    }
    // The finish callbacks have already run; this holds the full cover before the caller goes on.
    // With the defaults, a Fade action runs after 0.75 + 0.5 = 1.25 seconds.
    co_await Wait(interval);
}

Routine TransitionManager::Uncover(float duration) {
    if (_isRunCallback) {
        RunOnce(FadeOutStartedOnceAction);
        FadeOutStarted.Invoke();
    }
    Trace::Event("fade", {{"kind", "uncover"}, {"duration", duration}});
    if (_fader) {
        CanvasGroup* fader = _fader;
        Tweens::Float([fader] { return fader->alpha; }, [fader](float a) { fader->alpha = a; }, 0.f, duration)
            ->SetTarget(_fadeCanvas->LifeToken())
            .OnComplete([this] {
                // The canvas is switched off only once the tween is done, as doing it earlier
                // would cut the fade short.
                ShowCanvas(false);
                _isFade = false;
            });
    } else {
        _isFade = false;
    }
    co_await Wait(duration);
    if (_isRunCallback) {
        RunOnce(FadeOutFinishedOnceAction);
        FadeOutFinished.Invoke();
        // Cleared after the finish callbacks, so later plain fades run without them.
        _isRunCallback = false;
    }
}

Routine TransitionManager::CoveredStep(Callback action, float duration, float interval) {
    co_await Cover(duration, interval);
    if (action) action();
    co_await Uncover(duration);
}

// The name is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle after the first wait.
Routine TransitionManager::ReplaceScene(std::string targetScene) {
    auto* sm = SceneManager::Current();
    std::string current = ActiveScene();
    // With no active scene there is nothing to replace, so the target is simply loaded.
    auto op = current.empty() ? sm->LoadSceneAsync(targetScene) : sm->ReplaceSceneAsync(current, targetScene);
    co_await Until([op] { return op->isDone; });
    _switchFailed = !op->succeeded;
    if (_switchFailed) {
        Log::Error("the switch to scene '" + targetScene + "' failed; staying in '" + current + "'");
        Trace::Event("scene_switch_failed", {{"target", targetScene}, {"stayed", current}});
        SceneSwitchFailed.Invoke(targetScene);
    }
}

Routine TransitionManager::SceneSwitch(std::string targetScene, float duration, float interval) {
    // Has to be set before Cover reads it, and after a successful switch it stays set for the new
    // scene's own Uncover.
    _isRunCallback = true;
    co_await Cover(duration, interval);
    co_await ReplaceScene(targetScene);
    // The new scene uncovers itself when it is ready; after a failed switch nobody else would.
    if (_switchFailed) co_await Uncover(duration);
}

void TransitionManager::FadeIn(float duration) { FadeInAsync(duration, 0.f); }
void TransitionManager::FadeOut(float duration) { FadeOutAsync(duration); }
void TransitionManager::Fade(Callback action, float duration, float interval) {
    FadeAsync(std::move(action), duration, interval);
}
void TransitionManager::FadeInTransition(const std::string& targetScene, float duration, float interval) {
    FadeTransitionAsync(targetScene, duration, interval);
}

// Every routine runs on this manager, so it lives on through the scene switch it drives.
RoutineHandle TransitionManager::FadeAsync(Callback action, float duration, float interval) {
    return StartCoroutine(CoveredStep(std::move(action), duration, interval));
}
RoutineHandle TransitionManager::FadeTransitionAsync(const std::string& targetScene, float duration, float interval) {
    return StartCoroutine(SceneSwitch(targetScene, duration, interval));
}
RoutineHandle TransitionManager::FadeInAsync(float duration, float interval) {
    return StartCoroutine(Cover(duration, interval));
}
RoutineHandle TransitionManager::FadeOutAsync(float duration) { return StartCoroutine(Uncover(duration)); }
RoutineHandle TransitionManager::TransitionAsync(const std::string& targetScene) {
    return StartCoroutine(ReplaceScene(targetScene));
}

} // namespace qh
