/*
 * Lays out interface rectangles by climbing the hierarchy: CanvasRect asks ParentRect for the area
 * to anchor in, and ParentRect calls CanvasRect on the nearest ancestor that has a RectTransform.
 * The climb ends at a canvas or, failing that, at the raw screen size. ScreenRect then scales the
 * result to pixels and flips y.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace qh {

Rect RectTransform::ParentRect(int screenW, int screenH) const {
    Transform* p = gameObject()->transform().parent();
    for (; p; p = p->parent()) {
        GameObject* go = p->gameObject();
        // Tested before Canvas, so an object with both answers through CanvasRect, which handles
        // topmost and nested canvases.
        if (auto* rt = go->GetComponent<RectTransform>())
            return rt->CanvasRect(screenW, screenH);
        if (auto* c = go->GetComponent<Canvas>()) {
            Vec2 s = c->Size(screenW, screenH);
            return {0, 0, s.x, s.y};
        }
    }
    if (auto* c = gameObject()->GetComponent<Canvas>()) {
        Vec2 s = c->Size(screenW, screenH);
        return {0, 0, s.x, s.y};
    }
    return {0, 0, (float)screenW, (float)screenH};
}

namespace {
// A nested canvas is laid out by its anchors like any other element.
bool HasCanvasAbove(const GameObject* go) {
    for (Transform* p = go->transform().parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>())
            return true;
    return false;
}
} // namespace

Rect RectTransform::CanvasRect(int screenW, int screenH) const {
    // A canvas at the top of the interface covers the screen, whatever objects hold it.
    if (auto* c = gameObject()->GetComponent<Canvas>(); c && !HasCanvasAbove(gameObject())) {
        Vec2 s = c->Size(screenW, screenH);
        return {0, 0, s.x, s.y};
    }
    Rect pr = ParentRect(screenW, screenH);
    float ax0 = pr.x + pr.w * anchorMin.x, ay0 = pr.y + pr.h * anchorMin.y;
    float ax1 = pr.x + pr.w * anchorMax.x, ay1 = pr.y + pr.h * anchorMax.y;
    // For a parent 200 wide at x 0, anchors 0.25 and 0.75, sizeDelta 10 and pivot 0.5, the anchors
    // lie at 50 and 150, the width is 110, the pivot is at 100 and the left edge at 45.
    float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    // The pivot sits at the anchor reference point plus the anchored position.
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

SDL_Rect RectTransform::ScreenRect(int screenW, int screenH) const {
    Rect r = CanvasRect(screenW, screenH);
    Canvas* c = Canvas::Of(gameObject());
    float s = c ? c->ScaleFactor(screenW, screenH) : 1.f;
    // Edges are rounded, not sizes, so neighbours meet without a gap: at scale 1.5, units 1 to 2
    // become pixels 2 to 3 and units 2 to 3 become 3 to 5.
    int x0 = (int)std::lround(r.x * s), x1 = (int)std::lround((r.x + r.w) * s);
    int y0 = (int)std::lround(screenH - (r.y + r.h) * s), y1 = (int)std::lround(screenH - r.y * s);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace qh
