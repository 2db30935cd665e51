#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace qh {

// A vertical gradient over the widget it sits on: in every quad of the widget's mesh the top
// vertices (0, 1 and 5 of each six) take colorTop and the bottom ones (2, 3 and 4) colorBottom. The
// canvas groups' fade and the button tint still apply.
class GradationController : public Component, public IMeshModifier {
public:
    Color colorTop = Color::White();
    Color colorBottom = Color::White();

    void ModifyMesh(UIMesh& mesh) override;
    void AddMeshInputs(MeshInputs& inputs) const override;
};

} // namespace qh
