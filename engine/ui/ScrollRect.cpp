/*
 * Keeps the scroll offset in the content's anchoredPosition.y and nowhere else. Dragging and the
 * per-frame update both go through SetScrollPosition, which clamps it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

#include <algorithm>

namespace qh {

float ScrollRect::ScrollPosition() const {
    RectTransform* c = _content.Get();
    return c ? c->anchoredPosition.y : 0.f;
}

float ScrollRect::MaxScroll() const {
    RectTransform* c = _content.Get();
    auto* view = gameObject()->GetComponent<RectTransform>();
    if (!c || !view)
        return 0.f;
    int sw = Screen::width(), sh = Screen::height();
    // Content 500 high in a view of 300 can scroll 200; content that fits gives 0, which pins it
    // to the top.
    return std::max(0.f, c->CanvasRect(sw, sh).h - view->CanvasRect(sw, sh).h);
}

void ScrollRect::SetScrollPosition(float y) {
    RectTransform* c = _content.Get();
    if (!c)
        return;
    c->anchoredPosition.y = std::clamp(y, 0.f, MaxScroll());
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Canvas* canvas = Canvas::Of(gameObject());
    // The drag delta is in pixels: -30 at scale 1.5 scrolls 20 canvas units further.
    float scale = canvas ? canvas->ScaleFactor(Screen::width(), Screen::height()) : 1.f;
    // Screen y grows downwards: a finger moving up lifts the content.
    SetScrollPosition(ScrollPosition() - e.delta.y / scale);
}

} // namespace qh
