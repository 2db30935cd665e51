#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <SDL.h>

#include <optional>

namespace qh {

class GameObject;

// Clips the drawing and the touches of everything below its object to its rectangle (a list
// that scrolls inside its frame).
class RectMask : public Component {
public:
    // The intersection of the rectangles of every enabled mask above the object (itself
    // excluded), in screen pixels; nullopt when nothing clips it.
    static std::optional<SDL_Rect> ClipOf(const GameObject* go, int screenW, int screenH);
    // False when a mask above hides the point.
    static bool Shows(const GameObject* go, Vec2 screenPoint, int screenW, int screenH);
};

} // namespace qh
