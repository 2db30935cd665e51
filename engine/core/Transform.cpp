/*
 * Keeps a tree of positions that stores only local offsets; world positions are summed up the
 * parent chain on demand. SetParent and DetachFromParent change the parent pointer and the child
 * list together, then tell GameObject.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace qh {

Vec3 Transform::position() const { return _parent ? _parent->position() + _local : _local; }

void Transform::SetPosition(Vec3 world) { _local = _parent ? world - _parent->position() : world; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) return; // never a parent of itself
    // Read while the old parent still counts: local 5 under a parent at 10 is 15, and under a new
    // parent at 20 the local value becomes -5.
    Vec3 world = position();
    DetachFromParent();
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    GameObject::HierarchyChanged();
    if (worldPositionStays) SetPosition(world);
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    GameObject::HierarchyChanged();
}

Transform* Transform::Find(const std::string& childName) const {
    auto slash = childName.find('/');
    std::string head = childName.substr(0, slash);
    for (Transform* c : _children) {
        if (c->gameObject()->name() != head || c->gameObject()->IsBeingDestroyed()) continue;
        if (slash == std::string::npos) return c;
        // When a deeper search fails, the loop goes on to the next child of the same name.
        if (auto* found = c->Find(childName.substr(slash + 1))) return found;
    }
    return nullptr;
}

} // namespace qh
