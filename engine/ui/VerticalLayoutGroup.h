#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace qh {

// Stacks the active children top to bottom. Each child keeps its own height (its size delta's
// y); with controlChildWidth it spans the list's width inside the padding, otherwise it keeps its
// width and is placed by the horizontal part of childAlignment. fitHeightToContent makes the
// list as tall as its rows, so a panel can grow with the item list.
class VerticalLayoutGroup : public Component, public ILayoutController {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperCenter;
    bool controlChildWidth = true;
    bool fitHeightToContent = false;

    void SetLayout() override;
    // Height of the rows with spacing and padding, in canvas units.
    float ContentHeight() const;
};

} // namespace qh
