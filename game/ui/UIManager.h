#pragma once
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/core/SingletonBehaviour.h"

namespace qh {

class CanvasGroup;
class ConfigManager;
class EventMaskController;
class GameObject;
class HintManager;
class ItemController;
class MenuController;

// The HUD of the "UI" scene: the header and footer bars with the buttons of play, inside the safe
// area, and the item list, menu, settings and hint screens (components on the same object).
class UIManager : public SingletonBehaviour<UIManager> {
public:
    static constexpr const char* SYSTEM_CANVAS = "SystemCanvas";
    static constexpr const char* HEADER = "SafeAreaPanel/Header";
    static constexpr const char* FOOTER = "SafeAreaPanel/Footer";
    static constexpr float BAR_FADE_DURATION = 0.25f;
    // Gap between the footer and what it sits on (the banner or the event mask's bar).
    static constexpr float BAR_MARGIN = 10.f;

    qh::ItemController* ItemController() const;
    qh::MenuController* MenuController() const;
    qh::ConfigManager* ConfigManager() const;
    qh::HintManager* HintManager() const;
    // The event mask (the cut-scene bars), found at Initialize.
    qh::EventMaskController* EventMaskController() const { return _eventMaskController.Get(); }

    // Boot: initialises the item list, menu, settings and hints, finds the bars and hides the
    // system canvas.
    void Initialize();
    int InitializeCount() const { return _initializeCount; }

    void Show();
    void Hide();
    void ShowHeader();
    void ShowFooter();
    void HideHeader();
    void HideFooter();
    void ActivateHeader();
    void UnactivateHeader();
    void InitializeFooterPosition();
    // The footer, lifted over the banner (stage start).
    void InitializePosition();
    // Lifts target above the banner advert or, without one, above the event mask's bottom bar.
    void InitializePosition(GameObject* canvas, GameObject* target);
    // The screen is covered for a scene switch: bars and menu hidden.
    void Reset();
    void PushSearchButton();

    // Where a bar sits: the banner's height in the canvas's units when there is a banner,
    // otherwise the event mask's bottom bar, plus the margin.
    static float BarOffset(float bannerHeightPixels, float referenceHeight, int screenHeightPixels,
                           float maskFooterHeight);
    // The height of the event mask's bottom bar.
    float EventMaskHeight() const;

    GameObject* systemCanvas() const { return _systemCanvas.Get(); }
    GameObject* header() const { return _header.Get(); }
    GameObject* footer() const { return _footer.Get(); }
    CanvasGroup* headerCanvasGroup() const { return _headerCanvasGroup.Get(); }
    CanvasGroup* footerCanvasGroup() const { return _footerCanvasGroup.Get(); }

private:
    void ShowBar(CanvasGroup* group, TweenPtr& fade);
    void HideBar(CanvasGroup* group, TweenPtr& fade);

    Handle<qh::EventMaskController> _eventMaskController;
    Handle<GameObject> _systemCanvas;
    Handle<GameObject> _header;
    Handle<GameObject> _footer;
    Handle<CanvasGroup> _headerCanvasGroup;
    Handle<CanvasGroup> _footerCanvasGroup;
    TweenPtr _headerFade, _footerFade;
    int _initializeCount = 0;
};

} // namespace qh
