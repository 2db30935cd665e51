/*
 * Runs the hint screen from the button press to the hint text. PushHintButton hides the controller
 * and footer and opens the dialog, PushShowMovieAdsButton starts the advert, and the advert's
 * callbacks lead to ShowHint or ShowErrorHint. PushCloseButton puts everything back. Initialize
 * has to come first, because the panel methods skip empty handles without a message.
 */
#include "game/ui/HintManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/services/SystemInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdMobRewardListener.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/input/ControllerManager.h"
#include "game/ui/UIManager.h"

namespace qh {
namespace {

// A handle that is empty or whose object is gone is skipped, so a partly built scene does not
// crash the screen.
void SetActive(const Handle<GameObject>& go, bool active) {
    if (GameObject* g = go.Get())
        g->SetActive(active);
}

void PlaySE(const char* name) {
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(name);
}

// The controller and the footer come from the input and HUD code; these calls bind to their
// operations as soon as those classes offer them.
template <class T> void ControllerActive(T* c, bool active) {
    if constexpr (requires(T * t) {
                      t->Active();
                      t->Inactive();
                  }) {
        if (!c)
            return;
        if (active)
            c->Active();
        else
            c->Inactive();
    }
}

template <class T> void FooterShown(T* ui, bool shown) {
    if constexpr (requires(T * t) {
                      t->ShowFooter();
                      t->HideFooter();
                  }) {
        if (!ui)
            return;
        if (shown)
            ui->ShowFooter();
        else
            ui->HideFooter();
    }
}

} // namespace

void HintManager::Initialize() {
    _hintGenerator = std::make_unique<HintGenerator>();
    // When the canvas is not found, both handles end up empty, and showing the panel then affects
    // only the dialog.
    GameObject* canvas = gameObject()->FindChild("HintCanvas");
    _canvas.Reset(canvas);
    _panel.Reset(canvas ? canvas->FindChild("HintPanel") : nullptr);
}

// The hint window is not touched here; HidePanel has already put it away after the previous use.
void HintManager::ShowPanel() {
    SetActive(_canvas, true);
    SetActive(_confirmationDialog, true);
    SetActive(_panel, true);
    Trace::Event("ui_panel", {{"name", "HintPanel"}, {"shown", true}});
}

void HintManager::HidePanel() {
    SetActive(_panel, false);
    // Ready for the next opening.
    SetActive(_confirmationDialog, true);
    SetActive(_hintWindow, false);
    SetActive(_canvas, false);
    Trace::Event("ui_panel", {{"name", "HintPanel"}, {"shown", false}});
}

void HintManager::PushHintButton() {
    ControllerActive(ControllerManager::Instance(), false);
    FooterShown(UIManager::Instance(), false);
    ShowPanel();
    PlaySE(AUDIO::SE_SYSTEM_PI_HIGH);
}

void HintManager::PushCloseButton() {
    HidePanel();
    ControllerActive(ControllerManager::Instance(), true);
    FooterShown(UIManager::Instance(), true);
    PlaySE(AUDIO::SE_SYSTEM_PI_LOW);
}

// The button's own CanvasGroup holds the cool-down state, which ButtonCoolDown sets. With no
// button or no group there is nothing to block, so the answer is true.
bool HintManager::MovieAdsButtonReady() const {
    GameObject* button = _movieAdsButton.Get();
    CanvasGroup* group = button ? button->GetComponent<CanvasGroup>() : nullptr;
    return !group || group->interactable;
}

void HintManager::PushShowMovieAdsButton() {
    // A press during the cool-down does nothing, even when it reaches here by code.
    if (!MovieAdsButtonReady())
        return;
    PlaySE(AUDIO::SE_SYSTEM_PI_HIGH);
    ShowRewardProcess();
}

void HintManager::ShowRewardProcess() {
    // Offline, the error hint appears at once and no cool-down starts, so the button can be
    // pressed again as soon as the dialog is back.
    if (SystemInfo::InternetReachability() == NetworkReachability::NotReachable) {
        ShowErrorHint();
        return;
    }
    // The cool-down starts before the listener is looked up, so a press without an advert service
    // also blocks the button for a while.
    StartCoroutine(ButtonCoolDown());
    AdMobManager* ads = AdMobManager::Instance();
    AdMobRewardListener* listener = ads ? ads->RewardListener() : nullptr;
    if (!listener)
        return;
    // The callbacks may run after this component is gone. They hold a handle instead of the raw
    // pointer and do nothing once it no longer resolves.
    Handle<HintManager> self(this);
    // Music is muted while the advert is open and restored by the closed callback below. Neither
    // needs this component, so they capture nothing and look up the audio manager when they run.
    listener->SetCallbackRewardAdOpening([] {
        if (auto* audio = AudioManager::Instance())
            audio->MuteBGM();
    });
    listener->SetCallbackRewardedAdFailedToShow([self] {
        if (auto* m = self.Get())
            m->ShowErrorHint();
    });
    // The hint is generated when the reward arrives, not at the button press, so it reflects the
    // progress at that moment.
    listener->SetCallbackUserEarnedReward([self] {
        if (auto* m = self.Get(); m && m->_hintGenerator)
            m->ShowHint(m->_hintGenerator->Generate());
    });
    listener->SetCallbackRewardedAdClosed([] {
        if (auto* audio = AudioManager::Instance())
            audio->UnmuteBGM();
    });
    // Not loaded: nothing happens; the callbacks wait for a later advert.
    listener->ShowRewardAd();
}

Routine HintManager::ButtonCoolDown() {
    GameObject* button = _movieAdsButton.Get();
    CanvasGroup* group = button ? button->GetComponent<CanvasGroup>() : nullptr;
    if (!group)
        co_return;
    // The button can be destroyed during the wait, so the group is fetched again through a handle
    // afterwards instead of using the raw pointer across the suspension.
    Handle<CanvasGroup> held(group);
    group->interactable = false;
    group->alpha = 0.5f;
    co_await Wait(BUTTON_COOL_DOWN);
    if (CanvasGroup* g = held.Get()) {
        g->interactable = true;
        g->alpha = 1.f;
    }
}

// Swaps the dialog for the hint window inside the open panel. The texts are set first, so the
// window never appears with the previous hint.
void HintManager::ShowHint(const HintEntity& hint) {
    if (Text* t = _hintTitleText.Get())
        t->text = hint.title;
    if (Text* t = _hintContentText.Get())
        t->text = hint.content;
    SetActive(_confirmationDialog, false);
    SetActive(_hintWindow, true);
    Trace::Event("hint", {{"id", hint.id}, {"title", hint.title}});
}

void HintManager::ShowErrorHint() {
    // The generator is created here if Initialize has not run, so the error path works without it.
    if (!_hintGenerator)
        _hintGenerator = std::make_unique<HintGenerator>();
    ShowHint(_hintGenerator->Error());
}

} // namespace qh
