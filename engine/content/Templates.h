#pragma once
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace qh {

class GameObject;
class Scene;

// Object templates by resource path ("Templates/Characters/Hero", "Templates/Objects/Grave",
// "Templates/Effects/SlashEffect"). The game registers a factory per path that builds the object
// (with its children and components) in the given scene under the given parent.
class Templates {
public:
    using Factory = std::function<GameObject*(Scene& scene, GameObject* parent)>;

    static void Register(const std::string& path, Factory factory);
    static void Unregister(const std::string& path);
    static bool Has(const std::string& path);
    static std::vector<std::string> Paths();
    static void Clear();

    // Builds the template at `position` (world units) under `parent` (or as a root object).
    // Logs an error and returns null for a path nobody registered.
    static GameObject* Instantiate(const std::string& path, Scene& scene, Vec3 position,
                                   GameObject* parent = nullptr);
};

} // namespace qh
