/*
 * Hands out one circle centred on offset; the key holds offset and radius, so changing either
 * rebuilds the fixture.
 */
#include "engine/physics/CircleCollider2D.h"

namespace qh {

void CircleCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset;
    s.radius = radius;
    out.push_back(std::move(s));
}

Collider::ShapeKey CircleCollider2D::Key() const {
    return {{offset.x, offset.y, radius}, 0};
}

} // namespace qh
