/*
 * Chains consecutive points into edges, so three points give two and fewer than two give none; the
 * version in the key makes new points trigger a rebuild.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace qh {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    ++_version;
}

void EdgeCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    for (size_t i = 0; i + 1 < _points.size(); ++i) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Edge;
        s.points = {_points[i] + offset, _points[i + 1] + offset};
        out.push_back(std::move(s));
    }
}

Collider::ShapeKey EdgeCollider2D::Key() const {
    return {{offset.x, offset.y}, _version};
}

} // namespace qh
