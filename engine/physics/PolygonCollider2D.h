#pragma once
#include "engine/physics/Collider.h"

namespace qh {

// A closed outline, convex or not; it is split into convex pieces for the physics.
class PolygonCollider2D : public Collider {
public:
    // Outline relative to the object's position (before the offset), in either winding.
    void SetPoints(std::vector<Vec2> points);
    const std::vector<Vec2>& points() const { return _points; }
    // False when the outline crosses itself or has no area: such a collider has no shape.
    bool IsValid() const { return !_pieces.empty(); }

    void BuildShapes(std::vector<ColliderShape>& out) const override;

protected:
    ShapeKey Key() const override;

private:
    std::vector<Vec2> _points;
    std::vector<std::vector<Vec2>> _pieces;
    uint64_t _version = 0;
};

} // namespace qh
