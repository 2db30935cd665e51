#pragma once
#include "engine/content/MapCoordinates.h"
#include "engine/content/MapError.h"
#include "engine/content/TiledMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace qh {

class MapObject;

// A scene being built from its map: what the scene script's attach callback and the object type
// factories see. Objects are looked up by their map name (or by a path "Layer/Name/Child" from
// the scene root).
class MapSceneContext {
public:
    MapSceneContext(Scene& scene, const TiledMap& map, MapCoordinates coords, GameObject* root);

    Scene& scene() const { return _scene; }
    const TiledMap& map() const { return _map; }
    const std::string& mapPath() const { return _map.source; }
    const MapCoordinates& coordinates() const { return _coords; }
    Vec2 ToWorld(Vec2 mapPixel) const { return _coords.ToWorld(mapPixel); }
    // The scene's root object: parent of the layer objects and of the scene script's object.
    GameObject* root() const { return _root; }
    // The parent object of an object layer ("Characters", "Objects", "Effects", "Events", ...).
    GameObject* Layer(const std::string& name) const;

    GameObject* FindObject(const std::string& nameOrPath) const;
    GameObject* FindObjectById(int id) const;
    std::vector<GameObject*> ObjectsOfType(const std::string& type) const;
    std::vector<GameObject*> ObjectsInLayer(const std::string& layer) const;
    const std::vector<GameObject*>& objects() const { return _objects; }

    // A new object under the root carrying the scene script.
    template <class T> T* AddScript(const std::string& objectName) {
        return _scene.CreateObject(objectName, _root)->template AddComponent<T>();
    }

    // Looks the object up now; a missing object (or component) fails the scene load with a
    // message that names the map, the object and `wantedBy`.
    template <class T = GameObject>
    T* Require(const std::string& name, const std::string& wantedBy = "") const {
        GameObject* go = FindObject(name);
        if (!go)
            throw MapError(mapPath(), MissingObject(name, wantedBy));
        T* found = Pick<T>(go);
        if (!found)
            throw MapError(mapPath(), MissingComponent(name, TypeName(typeid(T)), wantedBy));
        return found;
    }

    // Recorded now, looked up once the attach callback returns; every miss is reported at once.
    template <class T> void Bind(T*& field, const std::string& name, const std::string& wantedBy = "") {
        _binds.push_back([this, &field, name, wantedBy]() -> std::optional<std::string> {
            return Resolve<T>(name, wantedBy, [&field](T* v) { field = v; });
        });
    }
    template <class T>
    void Bind(Handle<T>& field, const std::string& name, const std::string& wantedBy = "") {
        _binds.push_back([this, &field, name, wantedBy]() -> std::optional<std::string> {
            return Resolve<T>(name, wantedBy, [&field](T* v) { field.Reset(v); });
        });
    }
    // Left null, without complaint, when the map has no such object.
    template <class T> void BindOptional(T*& field, const std::string& name) {
        _binds.push_back([this, &field, name]() -> std::optional<std::string> {
            GameObject* go = FindObject(name);
            field = go ? Pick<T>(go) : nullptr;
            return std::nullopt;
        });
    }

    // Every object whose property `property` names another object goes under that one, keeping
    // its place in the world, so it is shown and hidden with it (a zone riding on its picture).
    // A name the map does not have fails the load.
    void AttachToNamedParents(const std::string& property = "parent");

    // The builder's part: runs the recorded bindings, throws MapError listing every miss.
    void ResolveBindings();
    void AddObject(GameObject* go, MapObject* data, const std::string& layer);
    void AddLayer(const std::string& name, GameObject* parent);

    static std::string TypeName(const std::type_info& type);

private:
    template <class T> static T* Pick(GameObject* go) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return go;
        } else {
            T* c = go->GetComponent<T>();
            return c ? c : go->GetComponentInChildren<T>();
        }
    }
    template <class T, class Set>
    std::optional<std::string> Resolve(const std::string& name, const std::string& wantedBy, Set set) {
        GameObject* go = FindObject(name);
        if (!go)
            return MissingObject(name, wantedBy);
        T* found = Pick<T>(go);
        if (!found)
            return MissingComponent(name, TypeName(typeid(T)), wantedBy);
        set(found);
        return std::nullopt;
    }
    std::string MissingObject(const std::string& name, const std::string& wantedBy) const;
    std::string MissingComponent(const std::string& name, const std::string& type,
                                 const std::string& wantedBy) const;

    struct Entry {
        GameObject* go;
        MapObject* data;
        std::string layer;
    };
    Scene& _scene;
    const TiledMap& _map;
    MapCoordinates _coords;
    GameObject* _root;
    std::vector<std::pair<std::string, GameObject*>> _layers;
    std::vector<Entry> _entries;
    std::vector<GameObject*> _objects;
    std::vector<std::function<std::optional<std::string>()>> _binds;
};

} // namespace qh
