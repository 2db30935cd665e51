#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderable.h"

#include <SDL.h>

#include <string>

namespace qh {

// A coloured rectangle, or a picture tinted by the colour, filling its RectTransform.
class Image : public Component, public Renderable {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    SDL_Texture* texture = nullptr; // not owned; from the texture cache
    bool preserveAspect = false;

    void Render(RenderQueue& queue) override;
    // Canvas sort order of the canvas this image is on.
    int CanvasOrder() const;
};

} // namespace qh
