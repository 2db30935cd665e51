#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qh {

class Scene;

class GameObject : public Object {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string t) { _tag = std::move(t); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _active; }
    // Kept from the last call until the hierarchy changes.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = true) const {
        if (auto t = GetComponent<T>()) return t;
        for (auto* child : _transform.children()) {
            GameObject* go = child->gameObject();
            if (!includeInactive && !go->activeSelf()) continue;
            if (auto t = go->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> out = GetComponents<T>();
        for (auto* child : _transform.children()) {
            auto more = child->gameObject()->GetComponentsInChildren<T>();
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Destroys one component at once (its OnDestroy runs now).
    void RemoveComponent(Component* c);

    // A child object by name, searched below this one (a path "A/B" walks down).
    GameObject* FindChild(const std::string& path) const;

    bool IsBeingDestroyed() const { return _destroyRequested; }

    // Counts changes to what the engine's frame loop walks: objects made, destroyed, switched on or
    // off or moved to another parent, and components added, removed, awoken, enabled or disabled.
    // What is worked out from the hierarchy (activeInHierarchy, the active components) is kept until
    // this moves on.
    static uint64_t HierarchyVersion() { return s_hierarchyVersion; }
    static void HierarchyChanged() { ++s_hierarchyVersion; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend void Destroy(GameObject* go);
    void Attach(std::unique_ptr<Component> c);
    void NotifyActiveChanged(bool wasActive);
    void DestroyNow(); // hooks and life tokens, children first

    std::string _name;
    std::string _tag = "Untagged";
    Scene* _scene;
    Transform _transform;
    bool _active = true;
    bool _destroyRequested = false;
    mutable bool _activeInHierarchy = true;
    mutable uint64_t _activeInHierarchyAt = 0; // the version it was worked out at; 0: never
    std::vector<std::unique_ptr<Component>> _components;
    static inline uint64_t s_hierarchyVersion = 1;
};

// Destroys an object at the end of the frame; handles to it read as null at once.
void Destroy(GameObject* go);

template <class T> bool HasComponent(const GameObject* go) { return go && go->GetComponent<T>() != nullptr; }

} // namespace qh
