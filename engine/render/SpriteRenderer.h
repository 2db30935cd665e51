#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace qh {

class Camera;
class Texture;

// Draws a sprite at its object's world position through the main camera, sorted by layer, then
// order, then height on screen (lower on screen in front). Sizes are whole multiples of a
// picture pixel when the camera's scale is, and positions land on whole screen pixels.
class SpriteRenderer : public Component, public Renderable {
public:
    Sprite sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    int sortingOrder = 0;

    void SetSortingLayer(const std::string& name);
    int sortingLayer() const { return _sortingLayer; }
    void SetSortingLayerId(int id) { _sortingLayer = id; }
    const std::string& sortingLayerName() const;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Where the sprite lands on a screen of the given size (none without sprite or camera).
    std::optional<SDL_Rect> ScreenRect(const Camera& cam, int screenW, int screenH) const;
    // World scale: the product of the local scales up the parents (negative flips).
    Vec3 LossyScale() const;

    void Render(RenderQueue& queue) override;

private:
    // One queued sprite, drawn into the frame.
    static void Draw(SDL_Renderer* r, const Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Color c, int flip);
    // In a software frame, a scaled or mirrored sprite is copied from its kept scaled picture with
    // the blend the renderer would have used; false when the renderer has to draw it.
    static bool DrawKept(SDL_Renderer* r, const Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Uint8 alpha,
                         int flip, bool untinted);

    int _sortingLayer = SortingLayers::IdOf("Default");
};

} // namespace qh
