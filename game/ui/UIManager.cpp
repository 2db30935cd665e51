/*
 * Drives the HUD through handles that Initialize fills: it initialises the screens on the same
 * object, looks up the system canvas and its two bars by path, and leaves the canvas inactive
 * until Show. Before Initialize, or when a path is missing, those handles are empty and the bar
 * methods do nothing. Canvas and bar visibility are separate: Show and Hide switch the whole
 * canvas, while the bar methods change only a bar's alpha and whether it blocks raycasts.
 */
#include "game/ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/ads/AdMobManager.h"
#include "game/events/EventManager.h"
#include "game/events/EventMaskController.h"
#include "game/ui/ConfigManager.h"
#include "game/ui/HintManager.h"
#include "game/ui/ItemController.h"
#include "game/ui/MenuController.h"

namespace qh {

qh::ItemController* UIManager::ItemController() const {
    // The qh:: is needed here: inside a member function the plain name finds this accessor instead
    // of the class.
    return gameObject()->GetComponent<qh::ItemController>();
}
qh::MenuController* UIManager::MenuController() const {
    return gameObject()->GetComponent<qh::MenuController>();
}
qh::ConfigManager* UIManager::ConfigManager() const {
    return gameObject()->GetComponent<qh::ConfigManager>();
}
qh::HintManager* UIManager::HintManager() const {
    return gameObject()->GetComponent<qh::HintManager>();
}

void UIManager::Initialize() {
    ++_initializeCount;
    if (auto* c = ItemController())
        c->Initialize();
    if (auto* c = MenuController())
        c->Initialize();
    if (auto* c = ConfigManager())
        c->Initialize();
    if (auto* c = HintManager())
        c->Initialize();
    // Before :: the lookup skips functions, so this names the class even though an accessor has
    // the same name.
    _eventMaskController.Reset(EventMaskController::Find());

    GameObject* canvas = gameObject()->FindChild(SYSTEM_CANVAS);
    _systemCanvas.Reset(canvas);
    _header.Reset(canvas ? canvas->FindChild(HEADER) : nullptr);
    _footer.Reset(canvas ? canvas->FindChild(FOOTER) : nullptr);
    _headerCanvasGroup.Reset(_header ? _header->GetComponent<CanvasGroup>() : nullptr);
    _footerCanvasGroup.Reset(_footer ? _footer->GetComponent<CanvasGroup>() : nullptr);
    Hide();
}

void UIManager::Show() {
    if (GameObject* c = _systemCanvas.Get())
        c->SetActive(true);
}

void UIManager::Hide() {
    if (GameObject* c = _systemCanvas.Get())
        c->SetActive(false);
}

// Fades from the current alpha to 1, so a bar caught half-way continues from there. Raycasts are
// enabled at once, which lets the buttons respond while the bar is still fading in.
void UIManager::ShowBar(CanvasGroup* group, TweenPtr& fade) {
    if (!group)
        return;
    if (fade)
        fade->Kill();
    group->blocksRaycasts = true;
    // The tween runs on after this call, so its callbacks go through a handle and skip a group
    // that has gone.
    Handle<CanvasGroup> held(group);
    fade = Tweens::Float([held] { return held ? held->alpha : 1.f; },
                         [held](float a) {
                             if (CanvasGroup* g = held.Get())
                                 g->alpha = a;
                         },
                         1.f, BAR_FADE_DURATION);
    if (fade)
        fade->SetTarget(group->LifeToken());
}

// Hides at once, without a fade; the next ShowBar therefore starts from alpha 0.
void UIManager::HideBar(CanvasGroup* group, TweenPtr& fade) {
    if (!group)
        return;
    // A fade-in still running would bring the bar back.
    if (fade)
        fade->Kill();
    fade.reset();
    group->blocksRaycasts = false;
    group->alpha = 0.f;
}

void UIManager::ShowHeader() {
    ShowBar(_headerCanvasGroup.Get(), _headerFade);
}
void UIManager::ShowFooter() {
    ShowBar(_footerCanvasGroup.Get(), _footerFade);
}
void UIManager::HideHeader() {
    HideBar(_headerCanvasGroup.Get(), _headerFade);
}
void UIManager::HideFooter() {
    HideBar(_footerCanvasGroup.Get(), _footerFade);
}

void UIManager::ActivateHeader() {
    if (CanvasGroup* g = _headerCanvasGroup.Get())
        g->blocksRaycasts = true;
}

void UIManager::UnactivateHeader() {
    if (CanvasGroup* g = _headerCanvasGroup.Get())
        g->blocksRaycasts = false;
}

// A 150 pixel banner on a 2400 pixel screen with reference height 1920 gives 150 * 1920 / 2400 =
// 120, plus the margin 130. Without a banner, a mask bar of 200 gives 210. A screen height of zero
// also takes the mask's height, which avoids the division.
float UIManager::BarOffset(float bannerHeightPixels, float referenceHeight, int screenHeightPixels,
                           float maskFooterHeight) {
    float offset = maskFooterHeight;
    if (bannerHeightPixels != 0 && screenHeightPixels > 0)
        offset = bannerHeightPixels * referenceHeight / (float)screenHeightPixels;
    return offset + BAR_MARGIN;
}

float UIManager::EventMaskHeight() const {
    auto* mask = _eventMaskController.Get();
    return mask ? mask->Height() : 0.f;
}

void UIManager::InitializeFooterPosition() {
    InitializePosition(_systemCanvas.Get(), _footer.Get());
}

void UIManager::InitializePosition() {
    InitializeFooterPosition();
}

// Overwrites the whole anchored position, so x becomes 0. With neither a banner nor a mask, the
// target sits at the bare margin.
void UIManager::InitializePosition(GameObject* canvasObject, GameObject* target) {
    if (!target)
        return;
    auto* rt = target->GetComponent<RectTransform>();
    if (!rt)
        return;
    Canvas* canvas = canvasObject ? Canvas::Of(canvasObject) : Canvas::Of(target);
    float reference = canvas ? canvas->referenceResolution.y : 1920.f;
    auto* ads = AdMobManager::InstanceOrNull();
    float banner = ads ? ads->GetBannerHeight() : 0.f;
    rt->anchoredPosition = {0, BarOffset(banner, reference, Screen::height(), EventMaskHeight())};
}

void UIManager::Reset() {
    HideHeader();
    HideFooter();
    if (auto* menu = MenuController())
        menu->HidePanel();
}

void UIManager::PushSearchButton() {
    auto* events = EventManager::Instance();
    if (events && events->NearSearchEvent())
        events->SearchEventBegin();
}

} // namespace qh
