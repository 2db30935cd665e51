#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace qh {

// A loaded scene: owns its objects. Built by the builder registered under its name.
class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    bool isLoaded() const { return _loaded; }
    bool isBuilding() const { return _building; }

    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    // Objects in creation order, children included.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    std::vector<GameObject*> RootObjects() const;
    GameObject* Find(const std::string& name) const;
    // Moves an object (and its children) from another scene into this one.
    void Adopt(GameObject* go);

    // Plain background drawn behind everything while this is the active scene.
    Color background{0.f, 0.f, 0.f, 1.f};
    bool hasBackground = false;

    // Frees objects whose destruction was asked for.
    void Sweep();
    void DestroyAll();

private:
    friend class SceneManager;
    std::string _name;
    bool _loaded = false;
    bool _building = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

} // namespace qh
