/*
 * Splits the outline once, when it is set, and keeps the pieces; the offset is added only when
 * shapes are built, so changing it needs no new split.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/Polygon2D.h"

namespace qh {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    _pieces = Polygon2D::ConvexPieces(_points);
    ++_version;
}

void PolygonCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    for (const auto& piece : _pieces) {
        ColliderShape s;
        s.points.reserve(piece.size());
        for (Vec2 p : piece)
            s.points.push_back(p + offset);
        out.push_back(std::move(s));
    }
}

Collider::ShapeKey PolygonCollider2D::Key() const {
    // Differs after a change of offset or another SetPoints call, even one with equal points.
    return {{offset.x, offset.y}, _version};
}

} // namespace qh
