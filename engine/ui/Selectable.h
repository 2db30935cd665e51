#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace qh {

// Base of the widgets the player operates: the interactable switch (together with the canvas
// groups above) and the colour tint of the target graphic for normal, pressed and disabled.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    Color normalColor = Color::White();
    Color pressedColor{0.70f, 0.70f, 0.70f, 1.f};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
    // Whether keyboard or pad navigation may move onto it; off for widgets that have keys of
    // their own.
    bool navigable = true;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Own switch and every canvas group above allow it.
    bool IsInteractable() const;
    State CurrentState() const;

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { _targetGraphic.Reset(g); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTransition(); }
    // Puts the state's colour on the target graphic (done each frame; also at once on changes).
    void ApplyTransition();

protected:
    bool IsPointerDown() const { return _pointerDown; }

private:
    bool _interactable = true;
    bool _pointerDown = false;
    bool _pointerInside = false;
    mutable Handle<Graphic> _targetGraphic;
};

} // namespace qh
