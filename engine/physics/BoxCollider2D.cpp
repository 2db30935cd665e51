/*
 * Gives the box as one counter-clockwise polygon around offset: size {2, 4} at zero offset runs
 * from {-1, -2} round to {-1, 2}.
 */
#include "engine/physics/BoxCollider2D.h"

namespace qh {

void BoxCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    Vec2 h = size * 0.5f;
    ColliderShape s;
    s.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                offset + Vec2{-h.x, h.y}};
    out.push_back(std::move(s));
}

Collider::ShapeKey BoxCollider2D::Key() const {
    return {{offset.x, offset.y, size.x, size.y}, 0};
}

} // namespace qh
