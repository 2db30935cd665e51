#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qh {

// Screen-space canvas scaled from a reference resolution. Children lay themselves out in canvas
// units (y up, origin at the bottom left, like the layout files); the scale maps them to pixels.
class Canvas : public Component {
public:
    int sortOrder = 0;
    Vec2 referenceResolution{1280, 1920};
    // 0 matches the screen width, 1 the height, in between blends logarithmically.
    float matchWidthOrHeight = 0.f;

    float ScaleFactor(int screenW, int screenH) const;
    // The canvas's size in canvas units for a screen.
    Vec2 Size(int screenW, int screenH) const;
    static Canvas* Of(const GameObject* go);
};

} // namespace qh
