/*
 * Gives a collider a rectangle centred on offset, with size as full extents.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace qh {

class BoxCollider2D : public Collider {
public:
    Vec2 size{1, 1};

    void BuildShapes(std::vector<ColliderShape>& out) const override;

protected:
    ShapeKey Key() const override;
};

} // namespace qh
