#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <vector>

namespace qh {
namespace {

std::vector<RectTransform*> Rows(const GameObject* go) {
    std::vector<RectTransform*> out;
    for (Transform* child : go->transform().children()) {
        GameObject* c = child->gameObject();
        if (!c->activeSelf() || c->IsBeingDestroyed())
            continue;
        if (auto* rt = c->GetComponent<RectTransform>())
            out.push_back(rt);
    }
    return out;
}

} // namespace

float VerticalLayoutGroup::ContentHeight() const {
    auto rows = Rows(gameObject());
    float h = padding.top + padding.bottom;
    for (size_t i = 0; i < rows.size(); ++i)
        h += rows[i]->sizeDelta.y + (i ? spacing : 0);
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
    Rect own = self->CanvasRect(Screen::width(), Screen::height());
    int h = (int)childAlignment % 3, v = (int)childAlignment / 3;
    float y = -padding.top;
    if (v == 1)
        y -= (own.h - content) / 2;
    if (v == 2)
        y -= own.h - content;
    for (RectTransform* row : Rows(gameObject())) {
        float height = row->sizeDelta.y;
        row->anchorMin.y = row->anchorMax.y = 1;
        row->pivot.y = 1;
        row->anchoredPosition.y = y;
        if (controlChildWidth) {
            row->anchorMin.x = 0;
            row->anchorMax.x = 1;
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
    }
}

} // namespace qh
