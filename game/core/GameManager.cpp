/*
 * Boots the game in a coroutine started by Start: settings and frame rate first, then audio,
 * camera and the screen cover, then the "UI" and "Talk" scenes with their managers, and at last
 * the title or the development start scene. Boot also hooks the transition events, through which
 * the camera and UI are reset and progress is saved on later scene switches.
 */
#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/tween/TweenManager.h"
#include "game/actors/CameraController.h"
#include "game/actors/Player.h"
#include "game/audio/AudioManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/events/TalkManager.h"
#include "game/input/ControllerManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/UIManager.h"

namespace qh {

void GameManager::Awake() {
    // Every tween that names no ease is linear.
    if (auto* tweens = TweenManager::Current()) tweens->SetDefaultEase(Ease::Linear);
}

void GameManager::Start() { StartCoroutine(Boot()); }

void GameManager::ApplyFrameRate(int value) {
    Time::SetTargetFrameRate(value);
    Trace::Event("frame_rate", {{"value", value}});
}

// A scene that is already loaded costs no wait. The lambda holds its own copy of op, so the load
// operation can still be asked while the coroutine is suspended.
Routine GameManager::LoadFixedScene(const char* name) {
    auto* scenes = SceneManager::Current();
    if (!scenes->IsLoaded(name)) {
        auto op = scenes->LoadSceneAsync(name);
        co_await Until([op] { return op->isDone; });
    }
}

Routine GameManager::Boot() {
    if (auto* save = SaveDataManager::Instance()) save->Initialize();
    if (auto* save = SaveDataManager::Instance()) _frameRate = save->ConfigData().FrameRate;
    // The saved number is checked before use; one that the settings do not offer is logged and
    // replaced by the default for this run, while the record itself is left as it was.
    if (!ConfigData::IsOfferedFrameRate(_frameRate)) {
        Log::Warning("the saved frame rate " + std::to_string(_frameRate) + " is not one the settings offer; using " +
                     std::to_string(ConfigData::DEFAULT_FRAME_RATE));
        _frameRate = ConfigData::DEFAULT_FRAME_RATE;
    }
    ApplyFrameRate(_frameRate);
    if (auto* audio = AudioManager::Instance()) audio->Initialize();
    if (auto* camera = CameraController::Instance()) camera->Initialize();
    if (auto* transition = TransitionManager::Instance()) transition->CoverImmediatelyDisplay();

    co_await LoadFixedScene(SceneName::UI);
    if (auto* controllers = ControllerManager::Instance()) controllers->Initialize();
    if (auto* ui = UIManager::Instance()) ui->Initialize();

    co_await LoadFixedScene(SceneName::TALK);
    if (auto* talk = TalkManager::Instance()) talk->Initialize();

    // Hooked only after every manager above has been initialized, so the handlers cannot reach a
    // camera or UI that is not set up yet.
    if (auto* t = TransitionManager::Instance()) {
        t->FadeInStarted.Add([this] { OnFadeInStarted(); });
        t->FadeInFinished.Add([this] { OnFadeInFinished(); });
        t->FadeOutStarted.Add([this] { OnFadeOutStarted(); });
        t->FadeOutFinished.Add([this] { OnFadeOutFinished(); });
    }
    // Means that the managers are ready, not that the first scene is: its load is only started
    // below and is not awaited.
    _booted = true;
    auto* scenes = SceneManager::Current();
    const std::string first = _developmentStartScene.empty() ? SceneName::TITLE : _developmentStartScene;
    if (!scenes->IsLoaded(first) && !scenes->IsLoading(first)) scenes->LoadSceneAsync(first);
}

// Runs when the cover has fully faded in, so the resets happen out of sight. Saving comes last,
// after both resets.
void GameManager::OnFadeInFinished() {
    if (auto* camera = CameraController::Instance()) camera->Reset();
    if (auto* ui = UIManager::Instance()) ui->Reset();
    if (auto* save = SaveDataManager::Instance()) save->SaveGameData();
}

void GameManager::SetActiveScene(const std::string& sceneName) {
    if (auto* scenes = SceneManager::Current()) scenes->SetActiveScene(sceneName);
}

void GameManager::PreTransition() {
    auto* players = PlayerManager::Instance();
    if (players) {
        // The player is fetched and made inactive before RemovePlayerInfo drops what the manager
        // knows about it.
        if (Player* hero = players->Player()) hero->Inactive();
        players->RemovePlayerInfo();
    }
    if (auto* camera = CameraController::Instance()) camera->DestroyTargetInfo();
}

void GameManager::ChangeFrameRate(int value) {
    _frameRate = value;
    ApplyFrameRate(value);
    if (auto* save = SaveDataManager::Instance()) save->ConfigData().SetFrameRate(value);
}

} // namespace qh
