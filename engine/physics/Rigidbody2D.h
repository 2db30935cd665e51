#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

class b2Body;

namespace qh {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A physics body for its object and the colliders on it and below it. Static and kinematic bodies
// are moved by their transform; a dynamic body moves by its velocity, stops at solid shapes and
// writes its position back to the transform after each step (moving the transform teleports it).
// Rotation is never simulated: the transform has none.
class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return _type; }
    void SetBodyType(RigidbodyType2D type) { _type = type; }

    // World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);

    bool fixedRotation() const { return _fixedRotation; }
    void SetFixedRotation(bool fixed) { _fixedRotation = fixed; }
    // Velocity lost per second, as a fraction (0: none).
    float linearDamping() const { return _damping; }
    void SetLinearDamping(float d) { _damping = d; }

    // A body that is not simulated takes part in nothing: its contacts end at the next step.
    bool simulated() const { return _simulated; }
    void SetSimulated(bool s) { _simulated = s; }

    // Sleeping stops the body (velocity zeroed) but keeps its contacts: it is no disable.
    // Setting a non-zero velocity or a solid body running into it wakes it again.
    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    // Position of the body in world units (its object's until the body is made).
    Vec2 position() const;
    // Mass from the shapes' areas and densities (0 before the first step, static and kinematic).
    float mass() const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    uint32_t _physicsId = 0;
    b2Body* _body = nullptr;
    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    Vec2 _pendingVelocity{};
    bool _fixedRotation = true;
    bool _simulated = true;
    bool _startAwake = true;
    float _damping = 0.f;
};

} // namespace qh
