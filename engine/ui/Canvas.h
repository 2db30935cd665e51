#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Renderable.h"

#include <functional>

namespace qh {

class Camera;
class Graphic;

// Which camera a canvas belongs to, as the scene set it up: none (overlay), or a camera that
// draws it (camera space, world space).
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Something that arranges its children's rectangles (a vertical list); run before drawing.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout() = 0;
};

// Screen-space canvas scaled from a reference resolution. Children lay themselves out in canvas
// units (y up, origin at the bottom left, like the layout files); the scale maps them to pixels.
// The canvas draws its branch in hierarchy order (later siblings on top); a canvas further down
// the branch draws itself, by its own sort order.
class Canvas : public Component, public Renderable {
public:
    int sortOrder = 0;
    Vec2 referenceResolution{1280, 1920};
    // 0 matches the screen width, 1 the height, in between blends logarithmically.
    float matchWidthOrHeight = 0.f;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;

    float ScaleFactor(int screenW, int screenH) const;
    // The canvas's size in canvas units for a screen.
    Vec2 Size(int screenW, int screenH) const;
    static Canvas* Of(const GameObject* go);

    void Render(RenderQueue& queue) override;
    // Layout does not wait for drawing: headless runs skip most draws but still take touches.
    void LateUpdate() override { ApplyLayout(); }

    // Runs the layout controllers of the branch, innermost first, so a list that fits its
    // height to its rows is sized before its parent places it.
    void ApplyLayout();
    // Every graphic of this canvas's branch that is drawn, in drawing order (bottom first);
    // nested canvases are left to themselves.
    void ForEachGraphic(const std::function<void(Graphic*)>& fn) const;
};

} // namespace qh
