/*
 * Arranges a list's children in a column by rewriting their anchors, pivots and positions.
 * SetLayout measures the rows with ContentHeight, may resize the list to fit, then places them
 * from the top down. Both passes use ForEachRow, so the rows that are measured are the rows that
 * are placed.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"


namespace qh {
namespace {

// Calls fn with each active child's RectTransform, top row first (no list made: the layout runs
// every frame).
template <class Fn>
void ForEachRow(const GameObject* go, Fn&& fn) {
    for (Transform* child : go->transform().children()) {
        GameObject* c = child->gameObject();
        if (!c->activeSelf() || c->IsBeingDestroyed())
            continue;
        if (auto* rt = c->GetComponent<RectTransform>())
            fn(rt);
    }
}

} // namespace

float VerticalLayoutGroup::ContentHeight() const {
    float h = padding.top + padding.bottom;
    bool first = true;
    ForEachRow(gameObject(), [&](RectTransform* row) {
        // Spacing goes only between rows: three rows of 20 with spacing 5 and no padding give 70.
        h += row->sizeDelta.y + (first ? 0 : spacing);
        first = false;
    });
    return h;
}

void VerticalLayoutGroup::SetLayout() {
    auto* self = gameObject()->GetComponent<RectTransform>();
    if (!self)
        return;
    float content = ContentHeight();
    if (fitHeightToContent) {
        // Only a height that is not stretched by the anchors can follow the content.
        self->anchorMax.y = self->anchorMin.y;
        self->sizeDelta.y = content;
    }
    // Read after the fit above, since the vertical alignment depends on the new height.
    Rect own = self->CanvasRect(Screen::width(), Screen::height());
    // The anchor is read as a three by three grid: value 5 gives h = 2 (right) and v = 1 (middle).
    int h = (int)childAlignment % 3, v = (int)childAlignment / 3;
    // Offsets run down from the list's top edge as negative numbers. In a list 100 tall with
    // content 60, middle alignment starts 20 lower and bottom alignment 40 lower.
    float y = -padding.top;
    if (v == 1)
        y -= (own.h - content) / 2;
    if (v == 2)
        y -= own.h - content;
    ForEachRow(gameObject(), [&](RectTransform* row) {
        float height = row->sizeDelta.y;
        row->anchorMin.y = row->anchorMax.y = 1;
        row->pivot.y = 1;
        row->anchoredPosition.y = y;
        if (controlChildWidth) {
            row->anchorMin.x = 0;
            row->anchorMax.x = 1;
            // With the anchors stretched, this is the difference from the list's width: paddings
            // of 4 and 6 give -10.
            row->sizeDelta.x = -(padding.left + padding.right);
            // Left edge at padding.left whatever the row's pivot.
            row->anchoredPosition.x = padding.left - (padding.left + padding.right) * row->pivot.x;
        } else {
            float ax = h * 0.5f;
            row->anchorMin.x = row->anchorMax.x = ax;
            row->pivot.x = ax;
            row->anchoredPosition.x = h == 0   ? padding.left
                                      : h == 2 ? -padding.right
                                               : (padding.left - padding.right) / 2;
        }
        y -= height + spacing;
    });
}

} // namespace qh
