/*
 * Keeps one table from template path to factory and builds objects through it. Instantiate finds
 * the factory, runs it, then settles parent and position itself, so a factory may leave both
 * alone.
 */
#include "engine/content/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <map>

namespace qh {
namespace {
std::map<std::string, Templates::Factory>& Registry() {
    // Built on first use, so a factory can be registered from another file's static initialiser,
    // whatever order those run in.
    static std::map<std::string, Templates::Factory> r;
    return r;
}
} // namespace

void Templates::Register(const std::string& path, Factory factory) {
    // Registering a path again replaces its factory.
    Registry()[path] = std::move(factory);
}
void Templates::Unregister(const std::string& path) {
    Registry().erase(path);
}
bool Templates::Has(const std::string& path) {
    return Registry().count(path) > 0;
}

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> out;
    for (auto& [p, f] : Registry())
        out.push_back(p);
    return out;
}

void Templates::Clear() {
    Registry().clear();
}

GameObject* Templates::Instantiate(const std::string& path, Scene& scene, Vec3 position, GameObject* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error("template '" + path + "' is not registered");
        return nullptr;
    }
    GameObject* go = it->second(scene, parent);
    if (!go) {
        Log::Error("template '" + path + "' made no object");
        return nullptr;
    }
    if (parent && go->transform().parent() != &parent->transform())
        go->transform().SetParent(&parent->transform());
    // Comes after the parent is settled and overrides any position the factory chose.
    go->transform().SetPosition(position);
    return go;
}

} // namespace qh
