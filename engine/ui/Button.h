#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace qh {

// A tap target: onClick runs when a press is released over the button while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override { Click(); }
    // What a tap does, for code and tests: nothing unless the button is active and interactable.
    // Each click is traced as "button" with the object's name.
    bool Click();
};

} // namespace qh
