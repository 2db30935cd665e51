#pragma once
#include "engine/ui/Graphic.h"

namespace qh {

// Catches touches over its rectangle and draws nothing (no geometry at all): an invisible hit area.
class InvisibleGraphic : public Graphic {
protected:
    void AddMeshInputs(MeshInputs&) const override {}
};

} // namespace qh
