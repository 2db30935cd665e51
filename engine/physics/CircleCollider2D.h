/*
 * Gives a collider a round shape, with radius in world units around offset.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace qh {

class CircleCollider2D : public Collider {
public:
    float radius = 0.5f;

    void BuildShapes(std::vector<ColliderShape>& out) const override;

protected:
    ShapeKey Key() const override;
};

} // namespace qh
