#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/ColliderShape.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qh {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or above it;
// without one it is a static body of its own that follows its object. Trigger and collision
// messages go to every awoken component of the collider's object, switched off or not (and of its
// rigidbody's object when that is another one). The component's enabled flag switches the collider in and out
// of the world.
class Collider : public Component {
public:
    Vec2 offset{}; // shift of the shape from the object's position
    bool isTrigger = false;
    float density = 1.f;  // mass of a dynamic body comes from its solid and trigger shapes
    float friction = 0.f; // 0: bodies slide along walls instead of sticking
    float restitution = 0.f;

    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }
    GameObject* owner() const { return gameObject(); }
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape, from the object's current position.
    Bounds2D bounds() const;
    // Colliders this one overlaps or touches right now (as of the last physics step).
    std::vector<Collider*> Touching() const;
    bool IsTouching(const Collider* other) const;

    // The convex pieces, in world units relative to the object's position (offset included).
    virtual void BuildShapes(std::vector<ColliderShape>& out) const = 0;

    void Awake() override;
    void OnDestroy() override;

protected:
    // Fingerprint of the shape's parameters: a change rebuilds the fixtures at the next step.
    struct ShapeKey {
        float v[6] = {};
        uint64_t version = 0;
        bool operator==(const ShapeKey&) const = default;
    };
    virtual ShapeKey Key() const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    uint32_t _physicsId = 0;
};

} // namespace qh
