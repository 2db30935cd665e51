/*
 * Keeps the lists of layers and map objects that the scene builder fills and answers lookups from
 * them while the scene is being built. Bindings are stored as functions and run together in
 * ResolveBindings, so they can name objects that did not exist when they were recorded. Failures
 * are thrown as MapError with the map's path.
 */
#include "engine/content/MapSceneContext.h"

#include "engine/content/MapObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace qh {

MapSceneContext::MapSceneContext(Scene& scene, const TiledMap& map, MapCoordinates coords, GameObject* root)
    : _scene(scene), _map(map), _coords(coords), _root(root) {}

GameObject* MapSceneContext::Layer(const std::string& name) const {
    for (const auto& [n, go] : _layers)
        if (n == name)
            return go;
    return nullptr;
}

// Adds without checking for duplicates; Layer returns the first match, so callers look there
// first.
void MapSceneContext::AddLayer(const std::string& name, GameObject* parent) {
    _layers.emplace_back(name, parent);
}

void MapSceneContext::AddObject(GameObject* go, MapObject* data, const std::string& layer) {
    _entries.push_back({go, data, layer});
    _objects.push_back(go);
}

// A name with a slash is only tried as a path from the root. For a plain name, map objects come
// before other scene objects, in the order they were added, so the first living one wins when
// names repeat.
GameObject* MapSceneContext::FindObject(const std::string& name) const {
    if (name.find('/') != std::string::npos)
        return _root->FindChild(name);
    for (const auto& e : _entries)
        if (e.go->name() == name && e.go->IsAlive())
            return e.go;
    // Objects the script or the templates made (children of templates included).
    for (const auto& go : _scene.objects())
        if (go->name() == name && !go->IsBeingDestroyed())
            return go.get();
    return nullptr;
}

GameObject* MapSceneContext::FindObjectById(int id) const {
    for (const auto& e : _entries)
        if (e.data && e.data->id == id)
            return e.go;
    return nullptr;
}

std::vector<GameObject*> MapSceneContext::ObjectsOfType(const std::string& type) const {
    std::vector<GameObject*> out;
    for (const auto& e : _entries)
        if (e.data && e.data->type == type)
            out.push_back(e.go);
    return out;
}

std::vector<GameObject*> MapSceneContext::ObjectsInLayer(const std::string& layer) const {
    std::vector<GameObject*> out;
    for (const auto& e : _entries)
        if (e.layer == layer)
            out.push_back(e.go);
    return out;
}

// Objects without the property, or with an empty one, stay where they are. The carrier is found
// through FindObject, so a path works too.
void MapSceneContext::AttachToNamedParents(const std::string& property) {
    for (GameObject* go : _objects) {
        auto* data = go->GetComponent<MapObject>();
        std::string parent = data ? data->props().GetString(property) : "";
        if (parent.empty())
            continue;
        GameObject* carrier = FindObject(parent);
        if (!carrier)
            throw MapError(mapPath(), "object '" + data->objectName + "' (id " + std::to_string(data->id) +
                                          "): no object '" + parent + "' to ride on");
        go->transform().SetParent(&carrier->transform(), true);
    }
}

// Runs every binding even after a miss, then throws one error with the messages joined by "; ".
// Bindings write through references, so the objects that own the fields must still exist here.
void MapSceneContext::ResolveBindings() {
    std::vector<std::string> misses;
    // The list is emptied before anything runs, so a second call does not repeat these bindings.
    auto binds = std::move(_binds);
    _binds.clear();
    for (auto& b : binds)
        if (auto miss = b())
            misses.push_back(*miss);
    if (misses.empty())
        return;
    std::string all = misses.front();
    for (size_t i = 1; i < misses.size(); ++i)
        all += "; " + misses[i];
    throw MapError(mapPath(), all);
}

std::string MapSceneContext::MissingObject(const std::string& name, const std::string& wantedBy) const {
    return "no object named '" + name + "'" + (wantedBy.empty() ? "" : " (wanted by " + wantedBy + ")");
}

std::string MapSceneContext::MissingComponent(const std::string& name, const std::string& type,
                                              const std::string& wantedBy) const {
    return "object '" + name + "' has no " + type + (wantedBy.empty() ? "" : " (wanted by " + wantedBy + ")");
}

std::string MapSceneContext::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it must be released with std::free. If it
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string s = status == 0 && name ? name.get() : type.name();
    // Shortens "qh::BoxCollider2D" to "BoxCollider2D" for messages; only a leading "qh::" is
    // removed.
    if (s.rfind("qh::", 0) == 0)
        s = s.substr(4);
    return s;
}

} // namespace qh
