/*
 * Opens and closes the in-game menu and carries out what its buttons ask for. Initialize has to
 * run first, since showing and hiding work on the two handles it fills; an empty handle is skipped
 * without an error. Opening hides the controller and the footer, and closing brings both back, so
 * the two button methods must stay mirror images. The other buttons pass the request on to a
 * manager or to the URL opener.
 */
#include "game/ui/MenuController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/services/UrlOpener.h"
#include "game/audio/AUDIO.h"
#include "game/core/GameManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/ui/ConfigManager.h"
#include "game/ui/GameInfomation.h"
#include "game/ui/HudLinks.h"
#include "game/ui/MailerHelper.h"
#include "game/ui/ReviewManager.h"
#include "game/ui/UIManager.h"

namespace qh {

void MenuController::Initialize() {
    GameObject* canvas = gameObject()->FindChild(MENU_CANVAS);
    _menuCanvas.Reset(canvas);
    // The panel is looked up below the canvas, so a missing canvas leaves both handles empty.
    _menuPanel.Reset(canvas ? canvas->FindChild(MENU_PANEL) : nullptr);
}

void MenuController::ShowPanel() {
    if (GameObject* c = _menuCanvas.Get())
        c->SetActive(true);
    if (GameObject* p = _menuPanel.Get())
        p->SetActive(true);
    Trace::Event("ui_panel", {{"name", MENU_PANEL}, {"shown", true}});
}

void MenuController::HidePanel() {
    if (GameObject* p = _menuPanel.Get())
        p->SetActive(false);
    if (GameObject* c = _menuCanvas.Get())
        c->SetActive(false);
    Trace::Event("ui_panel", {{"name", MENU_PANEL}, {"shown", false}});
}

bool MenuController::IsShown() const {
    GameObject* p = _menuPanel.Get();
    // activeInHierarchy also needs the parents to be active, so a panel under a switched-off
    // canvas counts as hidden even if its own flag is on.
    return p && p->activeInHierarchy();
}

void MenuController::PushMenuOpenButton() {
    HudLinks::HideController();
    // Without a UIManager only the footer step is skipped; the menu still opens.
    if (auto* ui = UIManager::Instance())
        ui->HideFooter();
    ShowPanel();
    HudLinks::PlaySE(AUDIO::SE_SYSTEM_PI_HIGH);
}

void MenuController::PushMenuCloseButton() {
    HidePanel();
    HudLinks::ShowController();
    if (auto* ui = UIManager::Instance())
        ui->ShowFooter();
    HudLinks::PlaySE(AUDIO::SE_SYSTEM_PI_LOW);
}

void MenuController::PushGameSettingButton() {
    // The settings open over the menu, which stays open beneath.
    if (auto* config = gameObject()->GetComponent<ConfigManager>())
        config->ShowPanel();
    HudLinks::PlaySE(AUDIO::SE_SYSTEM_PI_HIGH);
}

void MenuController::PushReviewButton() {
    if (auto* review = ReviewManager::Instance())
        review->RequestReview();
}

void MenuController::PushContactUsButton() {
    MailerHelper::OpenMailer();
}

void MenuController::PushPrivacyPolicyButton() {
    UrlOpener::Open(GameInfomation::PRIVACY_POLICY());
}

// The menu is not closed here. Each manager is asked for separately, so a missing one drops its
// own step and the rest still run; PreTransition comes before the fade is started.
void MenuController::PushTitleButton() {
    if (auto* audio = AudioManager::Instance())
        audio->StopBGM(1.0f);
    if (auto* game = GameManager::Instance())
        game->PreTransition();
    if (auto* transition = TransitionManager::Instance())
        transition->FadeInTransition(SceneName::TITLE, 0.75f, 0.5f);
}

} // namespace qh
