#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/MeshInputs.h"
#include "engine/ui/UIMesh.h"

#include <SDL.h>

namespace qh {

class RectTransform;
class RenderQueue;

// Lets a component on the same object change a widget's geometry before it is drawn.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UIMesh& mesh) = 0;
    // Adds what ModifyMesh reads, so the widget's kept mesh follows its changes; by default the
    // inputs are unknown and the mesh is made every frame.
    virtual void AddMeshInputs(MeshInputs& inputs) const { inputs.MarkVolatile(); }
};

// Base of everything drawn on a canvas and of everything that can catch a touch. Its canvas draws
// it (in hierarchy order); the event system hit-tests it when raycastTarget is set.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Set by a button's or toggle's transition; multiplies color.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    // Canvas sort order of the canvas this graphic is on.
    int CanvasOrder() const;
    // color × tint with the alpha of the canvas groups above.
    Color EffectiveColor() const;

    // The geometry for a screen of the given size, after every mesh modifier of the object.
    void BuildMesh(UIMesh& mesh, int screenW, int screenH);
    // The same geometry, kept between frames and made again only when what it is made from
    // changed (always, when drawing keeps nothing between frames).
    const UIMesh& KeptMesh(int screenW, int screenH);
    // How often the kept mesh was made (tests).
    int meshesMade() const { return _meshesMade; }
    // Puts this graphic's draw call into the queue at its canvas's order.
    void Render(RenderQueue& queue);

    // True when a touch at this screen point (pixels, origin top left) lands on the graphic.
    virtual bool Raycast(Vec2 screenPoint, int screenW, int screenH) const;

protected:
    // Fills the mesh for the graphic's rectangle in screen pixels; the default draws nothing.
    virtual void PopulateMesh(UIMesh& mesh, const SDL_Rect& rect, Color color, float scale) {}
    // Adds what PopulateMesh reads besides the rectangle, colour, tint, fade and scale; a graphic
    // that does not say is made every frame.
    virtual void AddMeshInputs(MeshInputs& inputs) const { inputs.MarkVolatile(); }

private:
    void WriteMeshInputs(MeshInputs& inputs, int screenW, int screenH) const;

    UIMesh _mesh;
    MeshInputs _meshInputs, _nextInputs;
    bool _meshKept = false;
    int _meshesMade = 0;
};

} // namespace qh
