#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace qh {

// Scrolls its content up and down with a dragging finger, inside its own rectangle (the
// viewport; give it a RectMask to clip). The content hangs from the viewport's top edge and
// moves between 0 (its top row showing) and its height minus the viewport's.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void SetContent(RectTransform* content) { _content.Reset(content); }
    RectTransform* content() const { return _content.Get(); }

    // How far the content is scrolled, in canvas units, and the furthest it can go.
    float ScrollPosition() const;
    float MaxScroll() const;
    void SetScrollPosition(float y);

    void OnBeginDrag(PointerEventData& e) override {}
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override {}
    // A list that got shorter scrolls back into range.
    void LateUpdate() override { SetScrollPosition(ScrollPosition()); }

private:
    Handle<RectTransform> _content;
};

} // namespace qh
