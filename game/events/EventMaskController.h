#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace qh {

class CanvasGroup;
class RectTransform;

// The black bars that slide in at the top and bottom of the screen for cut-scenes. Sits on the
// mask object of the interface with the bars as its children "Header" and "Footer".
class EventMaskController : public Component {
public:
    static constexpr float DEFAULT_DURATION = 1.0f;
    static constexpr float HIDDEN_OFFSET = 40.f;
    static constexpr const char* OBJECT_NAME = "EventMask";
    static constexpr const char* HEADER = "Header";
    static constexpr const char* FOOTER = "Footer";

    CanvasGroup* _canvasGroup = nullptr;
    RectTransform* _header = nullptr;
    RectTransform* _footer = nullptr;

    void ShowMask(float duration = DEFAULT_DURATION);
    void HideMask(float duration = DEFAULT_DURATION);
    void ShowImmediatelyMask();
    void HideImmediatelyMask();
    // The bottom bar's height: the controllers, the HUD and the dialogue panel sit above it.
    float Height() const;

    // The mask of the loaded interface: the controller on it, else the object named "EventMask"
    // given one now; null (with an error line) when the interface has no mask.
    static EventMaskController* Find();

    void Awake() override;
    void OnDestroy() override;

private:
    void Slide(float alpha, float headerY, float footerY, float duration);
    void KillTweens();

    TweenPtr _alphaTween, _headerTween, _footerTween;
};

} // namespace qh
