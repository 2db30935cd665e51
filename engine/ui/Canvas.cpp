/*
 * Walks a canvas's branch of the object tree twice per drawing: first for layout, children before
 * parents, then for graphics, parents before children. Both walks skip inactive or dying children
 * and disabled components, but only the graphics walk stops at a nested canvas. ScaleFactor gives
 * pixels per canvas unit, and Size divides by it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace qh {
namespace {

// A disabled nested canvas does not count, so its graphics are drawn with the outer branch.
bool IsNestedCanvas(const GameObject* go) {
    auto* c = go->GetComponent<Canvas>();
    return c && c->enabled();
}

void WalkGraphics(const GameObject* go, const std::function<void(Graphic*)>& fn) {
    for (auto& comp : go->components()) {
        if (!comp->IsAlive() || !comp->enabled())
            continue;
        if (auto* g = dynamic_cast<Graphic*>(comp.get()))
            fn(g);
    }
    for (Transform* child : go->transform().children()) {
        GameObject* c = child->gameObject();
        // Only children are tested, so the canvas that starts the walk does not stop it.
        if (!c->activeSelf() || c->IsBeingDestroyed() || IsNestedCanvas(c))
            continue;
        WalkGraphics(c, fn);
    }
}

void WalkLayout(GameObject* go) {
    for (Transform* child : go->transform().children()) {
        GameObject* c = child->gameObject();
        if (!c->activeSelf() || c->IsBeingDestroyed())
            continue;
        WalkLayout(c);
    }
    for (auto& comp : go->components()) {
        if (!comp->IsAlive() || !comp->enabled())
            continue;
        if (auto* l = dynamic_cast<ILayoutController*>(comp.get()))
            l->SetLayout();
    }
}

} // namespace

float Canvas::ScaleFactor(int screenW, int screenH) const {
    // For a 2560 x 1920 screen and a 1280 x 1920 reference, lw is 1 and lh is 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    float lw = std::log2((float)screenW / referenceResolution.x);
    float lh = std::log2((float)screenH / referenceResolution.y);
    return std::pow(2.f, lw + (lh - lw) * matchWidthOrHeight);
}

Vec2 Canvas::Size(int screenW, int screenH) const {
    float s = ScaleFactor(screenW, screenH);
    return {screenW / s, screenH / s};
}

Canvas* Canvas::Of(const GameObject* go) {
    for (const GameObject* g = go; g;
         g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        if (auto* c = g->GetComponent<Canvas>())
            return c;
    return nullptr;
}

void Canvas::ApplyLayout() {
    WalkLayout(gameObject());
}

void Canvas::ForEachGraphic(const std::function<void(Graphic*)>& fn) const {
    WalkGraphics(gameObject(), fn);
}

void Canvas::Render(RenderQueue& queue) {
    ApplyLayout();
    ForEachGraphic([&](Graphic* g) { g->Render(queue); });
}

} // namespace qh
