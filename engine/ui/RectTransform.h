#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <SDL.h>

namespace qh {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0; // x, y: bottom-left corner
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// A UI element's rectangle, laid out in its parent's rectangle (or the canvas) by anchors, pivot,
// anchored position and size delta, in canvas units.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Stretches over the whole parent rectangle.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    // The rectangle in canvas units for the given screen.
    Rect CanvasRect(int screenW, int screenH) const;
    // The same in screen pixels (y down, origin top left).
    SDL_Rect ScreenRect(int screenW, int screenH) const;
    Rect ParentRect(int screenW, int screenH) const;
};

} // namespace qh
