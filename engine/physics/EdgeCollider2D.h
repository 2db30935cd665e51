#pragma once
#include "engine/physics/Collider.h"

namespace qh {

// An open line of segments (a wall outline); each segment blocks from both sides.
class EdgeCollider2D : public Collider {
public:
    void SetPoints(std::vector<Vec2> points);
    const std::vector<Vec2>& points() const { return _points; }

    void BuildShapes(std::vector<ColliderShape>& out) const override;

protected:
    ShapeKey Key() const override;

private:
    std::vector<Vec2> _points;
    uint64_t _version = 0;
};

} // namespace qh
