// The fixed scenes "Master", "UI" and "Talk", and the title.
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/CameraController.h"
#include "game/actors/CameraSizeUpdater.h"
#include "game/input/KeyboardFocus.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdMobRewardListener.h"
#include "game/ads/FirebaseManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/core/SceneRegistry.h"
#include "game/core/TransitionManager.h"
#include "game/events/TalkManager.h"
#include "game/events/TalkSceneBuilder.h"
#include "game/input/ControllerManager.h"
#include "game/input/ControllerSceneBuilder.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/NoticeBanner.h"
#include "game/ui/ReviewManager.h"
#include "game/ui/ScreenShot.h"
#include "game/ui/TitleSceneBuilder.h"
#include "game/ui/UISceneBuilder.h"
#include "game/ui/UIManager.h"

namespace qh {
namespace {

// The fade cover sits above every other canvas.
constexpr int kFadeCanvasOrder = 30000;

// The cover is a black image stretched over a canvas that is stretched too. The canvas object is
// returned, not the cover, because TransitionManager holds the whole canvas.
GameObject* BuildFadeCanvas(Scene& s) {
    GameObject* canvasObj = s.CreateObject("FadeCanvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->sortOrder = kFadeCanvasOrder;
    canvasObj->AddComponent<RectTransform>()->Stretch();
    canvasObj->AddComponent<CanvasGroup>();
    GameObject* cover = s.CreateObject("Cover", canvasObj);
    cover->AddComponent<RectTransform>()->Stretch();
    cover->AddComponent<Image>()->color = Color::Black();
    return canvasObj;
}

// Builds the objects that have to exist before the other fixed scenes: GameManager::Boot looks up
// the save, audio, camera and transition managers first and only then loads "UI" and "Talk".
void BuildMaster(Scene& s) {
    s.CreateObject("GameManager")->AddComponent<GameManager>();
    s.CreateObject("SaveDataManager")->AddComponent<SaveDataManager>();
    s.CreateObject("AudioManager")->AddComponent<AudioManager>();
    s.CreateObject("PlayerManager")->AddComponent<PlayerManager>();

    GameObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(CameraController::INITIAL_POSITION);
    cam->AddComponent<Camera>();
    // The design canvas at eight of its pixels to a map pixel: 160 x 240 map pixels stay in view,
    // and a screen taller than the design shows more above and below. The game's screen keeps its
    // size (a window only scales it), so once is enough.
    auto* sizer = cam->AddComponent<CameraSizeUpdater>();
    // 160 x 240 map pixels at 8 design pixels each make a design canvas of 1280 x 1920. The value
    // has to be set before OnValidate is called, so that the call works with it.
    sizer->SetPixelPerUnit(8);
    sizer->OnValidate();
    GameObject* uiCam = s.CreateObject("UI Camera", cam);
    uiCam->SetTag("UI Camera");
    // Only the camera tagged "MainCamera" is left as a main camera; this second one gives up that
    // role.
    uiCam->AddComponent<Camera>()->isMain = false;
    s.CreateObject("CameraController")->AddComponent<CameraController>();

    GameObject* ads = s.CreateObject("AdMobManager");
    ads->AddComponent<AdMobManager>();
    ads->AddComponent<AdMobRewardListener>();
    s.CreateObject("FirebaseManager")->AddComponent<FirebaseManager>();
    s.CreateObject("ReviewManager")->AddComponent<ReviewManager>();
    s.CreateObject("ScreenShot")->AddComponent<ScreenShot>();

    auto* transition = s.CreateObject("TransitionManager")->AddComponent<TransitionManager>();
    // Boot asks TransitionManager to cover the display before the "UI" scene is loaded, so the
    // fade canvas has to come from this scene and not from that one.
    transition->_fadeCanvas = BuildFadeCanvas(s);
}

void BuildUI(Scene& s) {
    ControllerSceneBuilder::Build(s);
    UISceneBuilder::Build(s);
    s.CreateObject("KeyboardFocus")->AddComponent<KeyboardFocus>();
    s.CreateObject("NoticeBanner")->AddComponent<NoticeBanner>();
}

void BuildTalk(Scene& s) { TalkSceneBuilder::Build(s); }

void BuildTitle(Scene& s) { TitleSceneBuilder::Build(s); }

} // namespace

// The names are the same SceneName constants that Boot passes to LoadSceneAsync, so registration
// has to come before Boot gets that far. Boot does not load MASTER itself, since GameManager
// already lives in that scene. A new fixed scene needs a builder here as well as a load step in
// Boot.
void SceneRegistry::RegisterFixedScenes(SceneManager& scenes) {
    scenes.RegisterBuilder(SceneName::MASTER, BuildMaster);
    scenes.RegisterBuilder(SceneName::UI, BuildUI);
    scenes.RegisterBuilder(SceneName::TALK, BuildTalk);
    scenes.RegisterBuilder(SceneName::TITLE, BuildTitle);
}

} // namespace qh
