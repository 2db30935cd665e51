/*
 * Keeps an object's active state, its components and its teardown in step with the transform tree.
 * Switching an object on or off walks down the tree and calls the enable and disable hooks where
 * the effective state really changed. Destruction comes in stages: Destroy marks a subtree,
 * DestroyNow runs the hooks and kills the life tokens, and the destructor unlinks the transform.
 * These changes move a shared version number on, which makes every cached active state out of date
 * at once.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace qh {

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene), _transform(this) {}

GameObject::~GameObject() {
    _transform.DetachFromParent();
    // Children that outlive this object become roots instead of pointing at a freed transform.
    for (Transform* c : _transform._children) c->_parent = nullptr;
    HierarchyChanged();
}

bool GameObject::activeInHierarchy() const {
    // The stamp starts at 0 and the version at 1, so the first call works the answer out. A miss
    // asks the parent, which caches its own answer on the way.
    if (_activeInHierarchyAt == s_hierarchyVersion) return _activeInHierarchy;
    Transform* p = _transform.parent();
    _activeInHierarchy = _active && (!p || p->gameObject()->activeInHierarchy());
    _activeInHierarchyAt = s_hierarchyVersion;
    return _activeInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (_active == active) return;
    // The old state has to be read before the flag changes, and the version has to move on before
    // NotifyActiveChanged, which would otherwise read the stale cached value.
    bool was = activeInHierarchy();
    _active = active;
    HierarchyChanged();
    NotifyActiveChanged(was);
}

void GameObject::NotifyActiveChanged(bool wasActive) {
    bool now = activeInHierarchy();
    // Below an inactive parent the object's own flag changes nothing in effect, so no hook runs.
    if (now == wasActive) return;
    bool sceneReady = _scene && _scene->isLoaded();
    if (sceneReady) {
        auto* sm = SceneManager::Current();
        // Goes by index and reads the size anew each time, because a hook may add components and
        // make the vector reallocate.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (!c->IsAlive()) continue;
            if (now) {
                if (!c->_awoken && sm) sm->AwakeComponent(c);
                else if (c->_enabled && !c->_enabledCalled) {
                    // Set before the hook, so a nested switch made from inside OnEnable already
                    // sees it as called.
                    c->_enabledCalled = true;
                    c->OnEnable();
                }
            } else if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
        }
    }
    // A copy, so a hook that moves objects to other parents does not disturb this loop.
    auto children = _transform.children();
    for (Transform* child : children) {
        GameObject* go = child->gameObject();
        // A child whose own flag is off is inactive before and after. The others shared this
        // object's effective state, so wasActive holds for them too.
        if (go->_active) go->NotifyActiveChanged(wasActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer is set before the component can be awoken, so its hooks can reach the
    // object.
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    HierarchyChanged();
    if (_scene && _scene->isLoaded() && !_scene->isBuilding())
        if (auto* sm = SceneManager::Current()) sm->AwakeComponent(raw);
}

// Leaves the dead component in the vector: loops by index further up the call stack stay valid,
// and GetComponent passes over it through IsAlive.
void GameObject::RemoveComponent(Component* c) {
    for (auto& owned : _components) {
        if (owned.get() != c || !c->IsAlive()) continue;
        if (c->_enabledCalled) c->OnDisable();
        if (c->_awoken) c->OnDestroy();
        c->KillLifeToken();
        HierarchyChanged();
        return;
    }
}

GameObject* GameObject::FindChild(const std::string& path) const {
    Transform* t = _transform.Find(path);
    return t ? t->gameObject() : nullptr;
}

void GameObject::DestroyNow() {
    if (!IsAlive()) return;
    auto children = _transform.children();
    for (Transform* child : children) child->gameObject()->DestroyNow();
    // Must come before KillLifeToken: afterwards LifeToken() is empty and no longer identifies
    // this object's routines.
    if (auto* scheduler = RoutineScheduler::Current()) scheduler->StopAllOf(LifeToken());
    for (auto& c : _components) {
        if (!c->IsAlive()) continue;
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
        if (c->_awoken) c->OnDestroy();
        c->KillLifeToken();
    }
    _destroyRequested = true;
    KillLifeToken();
    HierarchyChanged();
}

void Destroy(GameObject* go) {
    if (!go || go->IsBeingDestroyed()) return;
    GameObject::HierarchyChanged();
    // Marked now, taken apart at the end of the frame; children go with it.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_destroyRequested = true;
        for (Transform* c : g->transform().children()) stack.push_back(c->gameObject());
    }
}

} // namespace qh
