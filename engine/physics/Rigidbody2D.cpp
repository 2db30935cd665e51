/*
 * Answers from the Box2D body while there is one and from stored values otherwise, so the
 * component can be used before its body exists. Velocity and sleep changes are stored first and
 * then passed on, with lengths converted between world units and Box2D's metres.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

namespace qh {

Vec2 Rigidbody2D::velocity() const {
    return _body ? PhysicsWorld::ToUnits(_body->GetLinearVelocity()) : _pendingVelocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    _pendingVelocity = v;
    if (_body)
        _body->SetLinearVelocity(PhysicsWorld::ToMetres(v));
}

void Rigidbody2D::Sleep() {
    _startAwake = false;
    // Box2D zeroes a body's velocity when it is put to sleep; clearing the stored one keeps both
    // in step.
    _pendingVelocity = {};
    if (_body)
        _body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    _startAwake = true;
    if (_body)
        _body->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
    return _body ? _body->IsAwake() : _startAwake;
}

Vec2 Rigidbody2D::position() const {
    if (_body)
        return PhysicsWorld::ToUnits(_body->GetPosition());
    return gameObject() ? gameObject()->transform().position().xy() : Vec2{};
}

float Rigidbody2D::mass() const {
    return _body ? _body->GetMass() : 0.f;
}

void Rigidbody2D::Awake() {
    if (auto* w = PhysicsWorld::Current())
        w->Register(this);
}

void Rigidbody2D::OnDestroy() {
    if (_world)
        _world->Forget(this);
}

} // namespace qh
