#pragma once
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace qh {

class GameObject;

// Position in the scene's world units. A child's world position is its parent's plus its local one;
// scale is carried for flipping and sizing but does not move children.
class Transform {
public:
    explicit Transform(GameObject* owner) : _owner(owner) {}

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 localPosition() const { return _local; }
    void SetLocalPosition(Vec3 local) { _local = local; }
    Vec3 localScale() const { return _scale; }
    void SetLocalScale(Vec3 s) { _scale = s; }
    void Translate(Vec3 delta) { _local = _local + delta; }

    Transform* parent() const { return _parent; }
    // Keeps the world position when worldPositionStays is true.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _children; }
    Transform* Find(const std::string& childName) const;
    GameObject* gameObject() const { return _owner; }

private:
    friend class GameObject;
    void DetachFromParent();
    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _local{};
    Vec3 _scale{1, 1, 1};
};

} // namespace qh
