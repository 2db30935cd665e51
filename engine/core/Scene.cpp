/*
 * Keeps a scene's objects in one flat owning list in creation order, while the parent links live
 * in the transforms. Code that adds, moves or frees objects also calls
 * GameObject::HierarchyChanged, so that lists cached against the hierarchy version are collected
 * again. Sweep first destroys what is marked, then frees what is no longer alive.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace qh {

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(name, this);
    GameObject* raw = go.get();
    _objects.push_back(std::move(go));
    GameObject::HierarchyChanged();
    if (parent) raw->transform().SetParent(&parent->transform(), false);
    return raw;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : _objects)
        if (!go->transform().parent() && !go->IsBeingDestroyed()) roots.push_back(go.get());
    return roots;
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& go : _objects)
        if (go->name() == name && !go->IsBeingDestroyed()) return go.get();
    return nullptr;
}

void Scene::Adopt(GameObject* go) {
    if (!go || go->scene() == this) return;
    Scene* from = go->scene();
    std::vector<GameObject*> moving{go};
    // The list grows while it is walked, so this needs an index. An object with children A and B
    // gives object, A, B, then A's children: parents reach the new scene before their children.
    for (size_t i = 0; i < moving.size(); ++i)
        for (Transform* c : moving[i]->transform().children()) moving.push_back(c->gameObject());
    for (GameObject* m : moving) {
        auto it = std::find_if(from->_objects.begin(), from->_objects.end(),
                               [m](const std::unique_ptr<GameObject>& p) { return p.get() == m; });
        if (it == from->_objects.end()) continue;
        m->_scene = this;
        GameObject::HierarchyChanged();
        _objects.push_back(std::move(*it));
        from->_objects.erase(it);
    }
}

void Scene::Sweep() {
    bool any = false;
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject* go = _objects[i].get();
        if (go->IsBeingDestroyed() && go->IsAlive()) go->DestroyNow();
        if (!go->IsAlive()) any = true;
    }
    if (any)
        std::erase_if(_objects, [](const std::unique_ptr<GameObject>& go) { return !go->IsAlive(); });
    // Objects that survive may still hold dead components, which are freed here.
    for (auto& go : _objects)
        if (std::erase_if(go->_components, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); }))
            any = true;
    if (any) GameObject::HierarchyChanged();
}

void Scene::DestroyAll() {
    for (auto* root : RootObjects()) root->DestroyNow();
    // Reaches what RootObjects leaves out, such as roots already marked for destruction.
    for (auto& go : _objects) go->DestroyNow();
    _objects.clear();
    GameObject::HierarchyChanged();
}

} // namespace qh
