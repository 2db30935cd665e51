#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/HintEntity.h"
#include "game/ui/HintGenerator.h"

#include <memory>

namespace qh {

class GameObject;
class Text;

// The hint screen: the player confirms, watches a rewarded advert, and once the advert reports
// the reward, one hint for the current point of the story is shown. Lives on the HUD's object.
class HintManager : public Component {
public:
    static constexpr float BUTTON_COOL_DOWN = 3.f;

    // Scene values, set by the UI scene's builder.
    Handle<GameObject> _confirmationDialog;
    Handle<GameObject> _hintWindow;
    Handle<GameObject> _movieAdsButton; // carries a CanvasGroup
    Handle<Text> _hintTitleText;
    Handle<Text> _hintContentText;

    // Creates the generator and finds "HintCanvas" and "HintCanvas/HintPanel" below this object.
    void Initialize();
    void ShowPanel();
    void HidePanel();

    // The HUD's hint button.
    void PushHintButton();
    // The hint screen's close button (in the dialog and in the hint window).
    void PushCloseButton();
    // The dialog's button that starts the advert; ignored while the button cools down.
    void PushShowMovieAdsButton();

    const HintGenerator* hintGenerator() const { return _hintGenerator.get(); }
    GameObject* canvas() const { return _canvas.Get(); }
    GameObject* panel() const { return _panel.Get(); }

private:
    void ShowRewardProcess();
    void ShowHint(const HintEntity& hint);
    void ShowErrorHint();
    bool MovieAdsButtonReady() const;
    Routine ButtonCoolDown();

    std::unique_ptr<HintGenerator> _hintGenerator;
    Handle<GameObject> _canvas;
    Handle<GameObject> _panel;
};

} // namespace qh
