#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace qh {

float Canvas::ScaleFactor(int screenW, int screenH) const {
    float lw = std::log2((float)screenW / referenceResolution.x);
    float lh = std::log2((float)screenH / referenceResolution.y);
    return std::pow(2.f, lw + (lh - lw) * matchWidthOrHeight);
}

Vec2 Canvas::Size(int screenW, int screenH) const {
    float s = ScaleFactor(screenW, screenH);
    return {screenW / s, screenH / s};
}

Canvas* Canvas::Of(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        if (auto* c = g->GetComponent<Canvas>()) return c;
    return nullptr;
}

} // namespace qh
