/*
 * Recolours a finished mesh in place, working out the two end colours once and then writing them
 * to every quad.
 */
#include "game/ui/GradationController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace qh {

void GradationController::AddMeshInputs(MeshInputs& in) const {
    in.Add(colorTop);
    in.Add(colorBottom);
}

void GradationController::ModifyMesh(UIMesh& mesh) {
    Graphic* g = gameObject()->GetComponent<Graphic>();
    Color tint = g ? g->tint : Color::White();
    float fade = CanvasGroup::EffectiveAlpha(gameObject()) * tint.a;
    // The tint's alpha is already inside fade, so it is not multiplied in again: alpha 1 with tint
    // 0.5 and group fade 0.5 gives 0.25.
    auto shade = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * fade}; };
    Color top = shade(colorTop), bottom = shade(colorBottom);
    // Testing i + 5 leaves an incomplete last group untouched.
    for (size_t i = 0; i + 5 < mesh.vertices.size(); i += 6) {
        mesh.vertices[i + 0].color = top;
        mesh.vertices[i + 1].color = top;
        mesh.vertices[i + 5].color = top;
        mesh.vertices[i + 2].color = bottom;
        mesh.vertices[i + 3].color = bottom;
        mesh.vertices[i + 4].color = bottom;
    }
}

} // namespace qh
