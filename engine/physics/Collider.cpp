/*
 * Answers questions about a collider from its object, its shapes and its physics world. Awake
 * joins the current world, if there is one, and OnDestroy leaves it; touch queries are forwarded
 * to that world and report nothing while the collider belongs to none. Bounds and the attached
 * body are worked out afresh on each call.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <limits>

namespace qh {

const std::string& Collider::tag() const {
    static const std::string none;
    return gameObject() ? gameObject()->tag() : none;
}

Rigidbody2D* Collider::attachedRigidbody() const {
    for (Transform* t = gameObject() ? &gameObject()->transform() : nullptr; t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>())
            return rb;
    return nullptr;
}

Bounds2D Collider::bounds() const {
    std::vector<ColliderShape> shapes;
    BuildShapes(shapes);
    Vec2 at = gameObject() ? gameObject()->transform().position().xy() : Vec2{};
    if (shapes.empty())
        return {at, at};
    constexpr float big = std::numeric_limits<float>::max();
    // Starting inside out lets the first point set both corners; without the early return above, a
    // collider with no shapes would yield this inverted box.
    Bounds2D b{{big, big}, {-big, -big}};
    for (const auto& s : shapes) {
        if (s.kind == ColliderShape::Kind::Circle) {
            b.Encapsulate(at + s.center - Vec2{s.radius, s.radius});
            b.Encapsulate(at + s.center + Vec2{s.radius, s.radius});
        } else {
            for (Vec2 p : s.points)
                b.Encapsulate(at + p);
        }
    }
    return b;
}

std::vector<Collider*> Collider::Touching() const {
    return _world ? _world->Touching(this) : std::vector<Collider*>{};
}

bool Collider::IsTouching(const Collider* other) const {
    return _world && _world->IsTouching(this, other);
}

void Collider::Awake() {
    if (auto* w = PhysicsWorld::Current())
        w->Register(this);
}

void Collider::OnDestroy() {
    if (_world)
        _world->Forget(this);
}

} // namespace qh
