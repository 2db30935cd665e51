#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace qh {

class GameObject;

// The in-game menu: settings, store review, support mail, privacy policy and the way back to the
// title. Lives on the HUD's object.
class MenuController : public Component {
public:
    static constexpr const char* MENU_CANVAS = "MenuCanvas";
    static constexpr const char* MENU_PANEL = "MenuPanel";

    // Finds "MenuCanvas" and "MenuCanvas/MenuPanel" below this object.
    void Initialize();
    void ShowPanel();
    void HidePanel();
    bool IsShown() const;

    void PushMenuOpenButton();
    void PushMenuCloseButton();
    void PushGameSettingButton();
    void PushReviewButton();
    void PushContactUsButton();
    void PushPrivacyPolicyButton();
    void PushTitleButton();

    GameObject* menuCanvas() const { return _menuCanvas.Get(); }
    GameObject* menuPanel() const { return _menuPanel.Get(); }

private:
    Handle<GameObject> _menuCanvas;
    Handle<GameObject> _menuPanel;
};

} // namespace qh
