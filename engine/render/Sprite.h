#pragma once
#include "engine/core/Math.h"

#include <SDL.h>

#include <string>

namespace qh {

class Texture;

// A rectangle of a picture with the point that sits on its object's position.
struct Sprite {
    std::string texture; // path for the SpriteTextureCache
    SDL_Rect rect{0, 0, 0, 0};
    Vec2 pivot{};              // in picture pixels from the rect's top-left, y down
    float pixelsPerUnit = 1.f; // picture pixels per world unit

    bool Valid() const { return !texture.empty() && rect.w > 0 && rect.h > 0; }
    // The whole picture, pivot at the bottom centre (null sprite when the picture is missing).
    static Sprite Whole(const std::string& texturePath, float pixelsPerUnit = 1.f);
    // The whole picture with the pivot at a fraction of its size (0.5, 0.5 = centre).
    static Sprite WholeWithPivot(const std::string& texturePath, Vec2 pivotFraction,
                                 float pixelsPerUnit = 1.f);
};

} // namespace qh
