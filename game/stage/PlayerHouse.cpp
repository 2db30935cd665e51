/*
 * Runs the hero's home. Binding finds the door zones and loads the two-page tutorial; StartUp then
 * opens that tutorial or starts play at once, depending on a saved quest. The tutorial goes from
 * ShowTutorial through the two OK buttons, each step storing its fade in _tutorialSequence, which
 * also makes the buttons ignore taps while it runs. Taking the herb or the key and opening the
 * door are dialogue commands that record a quest first.
 */
#include "game/stage/PlayerHouse.h"

#include "engine/content/MapError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UILayout.h"
#include "game/actors/Player.h"
#include "game/ads/AdMobManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/events/CharacterPosition.h"
#include "game/events/PlayLink.h"
#include "game/events/TalkManager.h"
#include "game/input/ControllerManager.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/stage/HouseScenes.h"
#include "game/ui/UIManager.h"

namespace qh {

void PlayerHouse::RegisterOperations() {
    AddOperation("右のつぼを調べる", [this] { 右のつぼを調べる(); });
    AddOperation("左のつぼを調べる", [this] { 左のつぼを調べる(); });
    AddOperation("ひきだしを調べる", [this] { ひきだしを調べる(); });
    AddOperation("ほんだなを調べる", [this] { ほんだなを調べる(); });
    AddOperation("ドアを調べる", [this] { ドアを調べる(); });
    AddOperation("GetYakusou", [this] { GetYakusou(); });
    AddOperation("GetKey", [this] { GetKey(); });
    AddOperation("OpenTheDoor", [this] { OpenTheDoor(); });
    // The OK buttons call these two methods directly; as operations they can also be run by name.
    AddOperation("PushTutorial_0_OkButton", [this] { PushTutorial_0_OkButton(); });
    AddOperation("PushTutorial_1_OkButton", [this] { PushTutorial_1_OkButton(); });
}

void PlayerHouse::Bind(MapSceneContext& ctx) {
    HouseScenes::BuildCast(ctx);
    _doorEvent = ctx.Require("DoorEvent", "PlayerHouse");
    _exitEvent = ctx.Require("ExitEvent", "PlayerHouse");
    // The closed door (its picture and its solid body) belongs to the door's search zone, so it
    // goes when the zone is replaced by the open doorway's exit.
    ctx.Require("ClosedDoor", "PlayerHouse")->transform().SetParent(&_doorEvent->transform(), true);
    BindTutorial(ctx);
}

void PlayerHouse::BindTutorial(MapSceneContext& ctx) {
    auto layout = UILayout::Load(TUTORIAL_LAYOUT, ctx.scene(), ctx.root());
    if (!layout)
        throw MapError(ctx.mapPath(), std::string("no tutorial layout '") + TUTORIAL_LAYOUT + "'");
    // A missing object and one without a CanvasGroup fail the load alike, so the code after Bind
    // uses the three groups without null checks.
    auto group = [&](const char* path) {
        GameObject* go = layout->Find(path);
        CanvasGroup* g = go ? go->GetComponent<CanvasGroup>() : nullptr;
        if (!g)
            throw MapError(ctx.mapPath(),
                           std::string("the tutorial layout has no canvas group '") + path + "'");
        return g;
    };
    _tutorialCanvas = group(TUTORIAL_CANVAS);
    _tutorialPanel_0 = group(TUTORIAL_PANEL_0);
    _tutorialPanel_1 = group(TUTORIAL_PANEL_1);
    auto button = [&](CanvasGroup* panel) {
        GameObject* go = panel->gameObject()->FindChild(OK_BUTTON);
        Button* b = go ? go->GetComponent<Button>() : nullptr;
        if (!b)
            throw MapError(ctx.mapPath(),
                           "the tutorial page '" + panel->gameObject()->name() + "' has no " + OK_BUTTON);
        return b;
    };
    // The listeners hold a handle, so a press after the stage is gone does nothing; a raw this
    // would dangle.
    Handle<PlayerHouse> self(this);
    button(_tutorialPanel_0)->onClick.AddListener([self] {
        if (self)
            self->PushTutorial_0_OkButton();
    });
    button(_tutorialPanel_1)->onClick.AddListener([self] {
        if (self)
            self->PushTutorial_1_OkButton();
    });
}

Routine PlayerHouse::StartUp() {
    Handle<PlayerHouse> self(this);
    co_await WaitDebugModePreparation();
    co_await Initialize();
    // Initialize waits over frames, and the stage may be destroyed meanwhile; its members must not
    // be touched then.
    if (!self)
        co_return;
    SyncQuestVariables({QuestName::やくそうを手に入れた, QuestName::宿のカギを手に入れた});
    bool opened = HasCompletedQuest(QuestName::自宅のドアを開けた);
    // Exactly one of the two zones is on: the search zone with its closed door until the door has
    // been opened, the exit from then on.
    _exitEvent->SetActive(opened);
    _doorEvent->SetActive(!opened);

    if (!HasCompletedQuest(QuestName::チュートリアルを見た)) {
        // This branch does not call GameStart, which would show the header too early;
        // PushTutorial_1_OkButton brings it in once the last page has faded.
        HideImmediatelyEventMask();
        co_await FadeOut(3);
        if (!self)
            co_return;
        ShowAd();
        ShowTutorial();
    } else {
        co_await FadeOut(0.75f);
        if (!self)
            co_return;
        ShowAd();
        GameStart();
    }
}

void PlayerHouse::ShowAd() {
    PlayLink::ShowBannerAndLiftInterface();
}

TweenPtr PlayerHouse::Fade(CanvasGroup* group, float alpha) {
    // The tween may outlast the group: through the handle it then reads 0 and writes nothing.
    Handle<CanvasGroup> g(group);
    return Tweens::Float([g] { return g ? g->alpha : 0.f; },
                         [g](float a) {
                             if (g)
                                 g->alpha = a;
                         },
                         alpha, UI_FADE_DURATION);
}

bool PlayerHouse::IsTutorialFading() const {
    // The pointer is kept after a fade has ended, so having a sequence is not enough to count as
    // fading.
    return _tutorialSequence && _tutorialSequence->IsActive() && !_tutorialSequence->IsComplete();
}

void PlayerHouse::ShowTutorial() {
    CanvasGroup* canvas = _tutorialCanvas;
    CanvasGroup* page = _tutorialPanel_0;
    auto sequence = Tweens::Sequence();
    // Join runs the page's fade beside the canvas's, so both are in after 0.5 s.
    sequence->Append(Fade(canvas, 1)).Join(Fade(page, 1));
    // The canvas blocks raycasts from the start of the fade, the page with its button only when it
    // is fully in.
    sequence->OnStart([canvas] { canvas->blocksRaycasts = true; });
    sequence->OnComplete([page] { page->blocksRaycasts = true; });
    sequence->SetTarget(gameObject()->LifeToken());
    _tutorialSequence = sequence;
    Trace::Event("tutorial", {{"page", 0}});

    // The hero may walk while the first page fades in; the header waits for the tutorial's end.
    if (qh::Player* hero = Player())
        hero->Active();
    if (auto* ui = UIManager::Instance())
        ui->ShowFooter();
}

void PlayerHouse::PushTutorial_0_OkButton() {
    if (IsTutorialFading())
        return;
    CanvasGroup* first = _tutorialPanel_0;
    CanvasGroup* second = _tutorialPanel_1;
    auto sequence = Tweens::Sequence();
    // Two Appends swap the pages one after the other: 0.5 s out, then 0.5 s in, and taps are
    // ignored for that whole second.
    sequence->Append(Fade(first, 0)).Append(Fade(second, 1));
    sequence->OnStart([first] { first->blocksRaycasts = false; });
    sequence->OnComplete([second] { second->blocksRaycasts = true; });
    sequence->SetTarget(gameObject()->LifeToken());
    _tutorialSequence = sequence;
    Trace::Event("tutorial", {{"page", 1}});
}

void PlayerHouse::PushTutorial_1_OkButton() {
    if (IsTutorialFading())
        return;
    CanvasGroup* canvas = _tutorialCanvas;
    CanvasGroup* page = _tutorialPanel_1;
    Handle<PlayerHouse> self(this);
    auto sequence = Tweens::Sequence();
    sequence->Append(Fade(page, 0)).Join(Fade(canvas, 0));
    sequence->OnStart([page] { page->blocksRaycasts = false; });
    sequence->OnComplete([self, canvas] {
        canvas->blocksRaycasts = false;
        if (!self)
            return;
        // The quest is recorded only at the end of the fade, so a game left before that shows the
        // tutorial again next time.
        Trace::Event("tutorial", {{"page", "done"}});
        self->CompleteQuest(QuestName::チュートリアルを見た);
        if (auto* ui = UIManager::Instance())
            ui->ShowHeader();
    });
    sequence->SetTarget(gameObject()->LifeToken());
    _tutorialSequence = sequence;
}

void PlayerHouse::GetYakusou() {
    CompleteQuest(QuestName::やくそうを手に入れた);
    // True asks for the staging, the Find balloon and the item sound.
    GetItem(ItemName::やくそう, true);
}

void PlayerHouse::GetKey() {
    CompleteQuest(QuestName::宿のカギを手に入れた);
    GetItem(ItemName::宿のカギ, true);
}

void PlayerHouse::OpenTheDoor() {
    auto* transition = TransitionManager::Instance();
    // One switch at a time, as with every exit.
    if (!transition || transition->IsFade())
        return;
    // Recorded after the guard, so a refused switch changes nothing. The zones here stay as they
    // are; the next StartUp reads the quest and turns the exit on.
    CompleteQuest(QuestName::自宅のドアを開けた);
    LeaveThroughWoodDoor(*transition, SceneName::VILLAGE, CharacterPosition::PLAYER_HOUSE_ENTRANCE,
                         CharacterDirection::DOWN);
}

} // namespace qh
