/*
 * Builds the HUD by loading a layout into the scene, adding the manager components to its root
 * object, and then handing them their widgets and button handlers by path. The component factories
 * are registered before the load so that the layout can use them. Binding continues past a missing
 * object or component: the failure becomes a text in _errors, and the field or click concerned
 * stays unbound. If the layout itself cannot be loaded, a bare object with the same managers takes
 * its place.
 */
#include "game/ui/UISceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UILayout.h"
#include "game/core/TypeName.h"
#include "game/ui/ConfigManager.h"
#include "game/ui/GoldController.h"
#include "game/ui/GradationController.h"
#include "game/ui/HintManager.h"
#include "game/ui/InvisibleGraphic.h"
#include "game/ui/ItemController.h"
#include "game/ui/MenuController.h"
#include "game/ui/SafeArea.h"
#include "game/ui/SafeAreaPanel.h"
#include "game/ui/TextLocalizer.h"
#include "game/ui/UIManager.h"

#include <functional>

namespace qh {
namespace {

// Each prefix ends in a slash so that a relative path can be appended directly. They are plain
// character pointers, so one side of every + has to be a std::string; two pointers cannot be
// added.
constexpr const char* BAR = "UIManager/SystemCanvas/SafeAreaPanel/";
constexpr const char* ITEM = "UIManager/ItemCanvas/ItemPanel/";
constexpr const char* MENU = "UIManager/MenuCanvas/MenuPanel/";
constexpr const char* CONFIG = "UIManager/ConfigCanvas/ConfigPanel/Rows/";
constexpr const char* HINT = "UIManager/HintCanvas/HintPanel/";

// Finds the layout's objects by path and reports what is missing.
class Binder {
public:
    // Both references must outlive the binder. Errors go straight into the caller's list, so that
    // list must not be reassigned while binding is in progress.
    Binder(UILayout& layout, std::vector<std::string>& errors) : _layout(layout), _errors(errors) {}

    GameObject* Object(const std::string& path) {
        GameObject* go = _layout.Find(path);
        if (!go)
            _errors.push_back("UI scene: no object " + path);
        return go;
    }
    // Adds one error per failed lookup: Object reports a missing object, and the component is
    // reported only when the object exists. Returns null in both cases.
    template <class T> T* Get(const std::string& path) {
        GameObject* go = Object(path);
        T* c = go ? go->GetComponent<T>() : nullptr;
        if (go && !c)
            _errors.push_back("UI scene: " + path + " has no " + TypeName<T>());
        return c;
    }
    // Runs fn on the component while it lives, when the button is clicked.
    template <class T> void OnClick(const std::string& path, T* target, void (T::*fn)()) {
        // Looked up before the target is checked, so a missing button is reported even when there
        // is no target.
        Button* b = Get<Button>(path);
        if (!b || !target)
            return;
        Handle<T> h(target);
        // Captures only the handle and the method pointer, not the binder, so the listener stays
        // valid after Build returns and does nothing once the component is gone.
        b->onClick.AddListener([h, fn] {
            if (T* t = h.Get())
                (t->*fn)();
        });
    }
    // Takes the toggle itself rather than a path, because the caller has already fetched it and
    // any failure was reported then. The new value is dropped: the handler is not told which
    // toggle changed or to what.
    template <class T> void OnToggle(Toggle* toggle, T* target, void (T::*fn)()) {
        if (!toggle || !target)
            return;
        Handle<T> h(target);
        toggle->onValueChanged.AddListener([h, fn](bool) {
            if (T* t = h.Get())
                (t->*fn)();
        });
    }

private:
    UILayout& _layout;
    std::vector<std::string>& _errors;
};

// Needs the layout and the error list beside the binder because a prefab is looked up by name, not
// by path, and so its absence is reported here.
void BindItems(Binder& b, UILayout& layout, ItemController* items, std::vector<std::string>& errors) {
    items->_itemNodes.Reset(b.Object(std::string(ITEM) + "ItemList/Viewport/ItemNodes"));
    items->_itemNode = layout.Prefab("ItemNode");
    if (!items->_itemNode)
        errors.push_back("UI scene: no prefab ItemNode");
    items->_haveGoldText.Reset(b.Get<Text>(std::string(ITEM) + "GoldPanel/HaveGoldText"));
    // The button that opens the list lies in the footer, on a different canvas from the panel it
    // opens; the menu and hint buttons in the header work the same way.
    b.OnClick(BAR + std::string("Footer/ItemButton"), items, &ItemController::PushItemButton);
    b.OnClick(ITEM + std::string("CloseButton"), items, &ItemController::PushItemPanelCloseButton);
}

void BindMenu(Binder& b, MenuController* menu) {
    std::string m = MENU;
    b.OnClick(BAR + std::string("Header/MenuButton"), menu, &MenuController::PushMenuOpenButton);
    b.OnClick(m + "CloseButton", menu, &MenuController::PushMenuCloseButton);
    b.OnClick(m + "Buttons/GameSettingButton", menu, &MenuController::PushGameSettingButton);
    b.OnClick(m + "Buttons/ReviewButton", menu, &MenuController::PushReviewButton);
    b.OnClick(m + "Buttons/ContactUsButton", menu, &MenuController::PushContactUsButton);
    b.OnClick(m + "Buttons/PrivacyPolicyButton", menu, &MenuController::PushPrivacyPolicyButton);
    b.OnClick(m + "Buttons/TitleButton", menu, &MenuController::PushTitleButton);
}

void BindConfig(Binder& b, ConfigManager* config) {
    std::string c = CONFIG;
    // These fields have to be filled before the listener loops below, which read the toggles back
    // from them. A widget that was not found leaves its field empty and is skipped there.
    config->_bgmVolumeSlider.Reset(b.Get<Slider>(c + "BgmRow/BgmVolumeSlider"));
    config->_bgmVolumeValueText.Reset(b.Get<Text>(c + "BgmRow/BgmVolumeValueText"));
    config->_seVolumeSlider.Reset(b.Get<Slider>(c + "SeRow/SeVolumeSlider"));
    config->_seVolumeValueText.Reset(b.Get<Text>(c + "SeRow/SeVolumeValueText"));
    config->_playerSpeedSlider.Reset(b.Get<Slider>(c + "PlayerSpeedRow/PlayerSpeedSlider"));
    config->_playerSpeedValueText.Reset(b.Get<Text>(c + "PlayerSpeedRow/PlayerSpeedValueText"));
    config->_fixedJoystickToggle.Reset(b.Get<Toggle>(c + "ControllerRow/FixedJoystickToggle"));
    config->_floatingJoystickToggle.Reset(b.Get<Toggle>(c + "ControllerRow/FloatingJoystickToggle"));
    config->_virtualPadToggle.Reset(b.Get<Toggle>(c + "ControllerRow/VirtualPadToggle"));
    config->_fps30Toggle.Reset(b.Get<Toggle>(c + "FrameRateRow/30FpsToggle"));
    config->_fps60Toggle.Reset(b.Get<Toggle>(c + "FrameRateRow/60FpsToggle"));

    b.OnClick(c + "BgmRow/BgmVolumeUpButton", config, &ConfigManager::IncrementBgmVolume);
    b.OnClick(c + "BgmRow/BgmVolumeDownButton", config, &ConfigManager::DecrementBgmVolume);
    b.OnClick(c + "SeRow/SeVolumeUpButton", config, &ConfigManager::IncrementSeVolume);
    b.OnClick(c + "SeRow/SeVolumeDownButton", config, &ConfigManager::DecrementSeVolume);
    // Written out in full because this button sits beside Rows, while the CONFIG prefix already
    // leads into it.
    b.OnClick("UIManager/ConfigCanvas/ConfigPanel/CloseButton", config,
              &ConfigManager::PushOptionCloseButton);
    // The three controller toggles share one handler, as do the two frame rate toggles below, so a
    // change to any of them runs the same method.
    for (auto* t : {config->_fixedJoystickToggle.Get(), config->_floatingJoystickToggle.Get(),
                    config->_virtualPadToggle.Get()})
        b.OnToggle(t, config, &ConfigManager::ChangeControllerType);
    for (auto* t : {config->_fps30Toggle.Get(), config->_fps60Toggle.Get()})
        b.OnToggle(t, config, &ConfigManager::ChangeFrameRate);
    // The binder has no helper for sliders, so the same handle pattern is repeated by hand; the
    // slider's value is dropped and the handler called without it.
    if (Slider* s = config->_playerSpeedSlider.Get()) {
        Handle<ConfigManager> h(config);
        s->onValueChanged.AddListener([h](float) {
            if (ConfigManager* m = h.Get())
                m->ChangePlayerSpeed();
        });
    }
}

void BindHints(Binder& b, HintManager* hints) {
    std::string h = HINT;
    hints->_confirmationDialog.Reset(b.Object(h + "ConfirmationDialog"));
    hints->_hintWindow.Reset(b.Object(h + "HintWindow"));
    // This path is bound twice, here as an object and below as a button, so if the object is
    // missing the error list receives two entries for it.
    hints->_movieAdsButton.Reset(b.Object(h + "ConfirmationDialog/MovieAdsButton"));
    hints->_hintTitleText.Reset(b.Get<Text>(h + "HintWindow/HintTitleText"));
    hints->_hintContentText.Reset(b.Get<Text>(h + "HintWindow/HintContentText"));
    b.OnClick(BAR + std::string("Header/HintButton"), hints, &HintManager::PushHintButton);
    b.OnClick(h + "ConfirmationDialog/MovieAdsButton", hints, &HintManager::PushShowMovieAdsButton);
    // Both close buttons lead to the same handler, whether the dialog or the hint window is
    // showing.
    b.OnClick(h + "ConfirmationDialog/CloseButton", hints, &HintManager::PushCloseButton);
    b.OnClick(h + "HintWindow/CloseButton", hints, &HintManager::PushCloseButton);
}

} // namespace

// Ties component names used in the layout to code that adds the component to the object being
// built and sets it up from the layout's properties.
void UISceneBuilder::RegisterComponents() {
    UILayout::RegisterComponent("SafeAreaPanel", [](GameObject& go, LayoutProps&, UILayout::Context&) {
        auto* panel = go.AddComponent<SafeAreaPanel>();
        panel->m_rectTransform.Reset(go.GetComponent<RectTransform>());
    });
    UILayout::RegisterComponent(
        "SafeArea", [](GameObject& go, LayoutProps&, UILayout::Context&) { go.AddComponent<SafeArea>(); });
    UILayout::RegisterComponent("GoldController", [](GameObject& go, LayoutProps&, UILayout::Context&) {
        go.AddComponent<GoldController>();
    });
    UILayout::RegisterComponent("GradationController",
                                [](GameObject& go, LayoutProps& p, UILayout::Context&) {
                                    auto* g = go.AddComponent<GradationController>();
                                    // A colour left out of the layout becomes white, so with
                                    // neither given both ends are white.
                                    g->colorTop = p.ColorValue("top", Color::White());
                                    g->colorBottom = p.ColorValue("bottom", Color::White());
                                });
    UILayout::RegisterComponent("InvisibleGraphic", [](GameObject& go, LayoutProps& p, UILayout::Context&) {
        // Takes part in raycasts unless the layout sets raycastTarget to false.
        go.AddComponent<InvisibleGraphic>()->raycastTarget = p.Bool("raycastTarget", true);
    });
    TextLocalizer::RegisterLayoutComponent();
}

void UISceneBuilder::Build(Scene& scene) {
    _errors.clear();
    RegisterComponents();
    auto layout = UILayout::Load(LAYOUT, scene);
    if (!layout) {
        _errors.push_back("UI scene: layout " + std::string(LAYOUT) + " missing or unreadable");
        // The managers still exist, so boot and play go on without a HUD.
        GameObject* hud = scene.CreateObject(HUD);
        hud->AddComponent<UIManager>();
        hud->AddComponent<ItemController>();
        hud->AddComponent<MenuController>();
        hud->AddComponent<ConfigManager>();
        hud->AddComponent<HintManager>();
        return;
    }
    // Starts from the loader's own errors and must come before the binding, whose errors are
    // appended behind them; assigned later, it would wipe those out.
    _errors = layout->errors();
    Binder b(*layout, _errors);
    GameObject* hud = b.Object(HUD);
    // Object has already recorded the missing path, and without this object there is nothing to
    // attach the managers to.
    if (!hud)
        return;
    // All five managers go on the same object, because UIManager finds the other four with
    // GetComponent on its own object.
    auto* ui = hud->AddComponent<UIManager>();
    auto* items = hud->AddComponent<ItemController>();
    auto* menu = hud->AddComponent<MenuController>();
    auto* config = hud->AddComponent<ConfigManager>();
    auto* hints = hud->AddComponent<HintManager>();

    b.OnClick(BAR + std::string("Footer/SearchButton"), ui, &UIManager::PushSearchButton);
    BindItems(b, *layout, items, _errors);
    BindMenu(b, menu);
    BindConfig(b, config);
    BindHints(b, hints);
    // Logs only what binding added: with 2 loader errors and 3 binding errors, the loop covers
    // indices 2 to 4.
    for (size_t i = layout->errors().size(); i < _errors.size(); ++i)
        Log::Error(_errors[i]);
}

} // namespace qh
