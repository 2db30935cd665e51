#pragma once
#include "engine/ui/LayoutProps.h"
#include "engine/ui/UIPrefab.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qh {

class GameObject;
class Scene;

// Builds interface objects from a layout file (JSON; see content/ui/README.md for the format):
// a tree of named objects, each with a rectangle and components given by class name
// ("Image": {...}). Engine widgets are known from the start; the game adds its own components with
// RegisterComponent. Problems (unknown keys, bad references) are collected in errors() and logged,
// and the rest of the file is still built.
class UILayout {
public:
    using Json = nlohmann::ordered_json;
    class Context;
    using Factory = std::function<void(GameObject& go, LayoutProps& props, Context& ctx)>;

    // What a component factory may ask of the loader.
    class Context {
    public:
        // A reference to another object: "/Root/A/B" from the file's roots, otherwise relative to
        // `from` ("Child/Grandchild", ".." for the parent).
        GameObject* Resolve(const std::string& path, GameObject* from) const;
        // Runs after the whole tree exists (references to objects defined later).
        void Defer(std::function<void()> fn) { _deferred.push_back(std::move(fn)); }
        void Error(const std::string& message) { _errors->push_back(message); }

    private:
        friend class UILayout;
        friend class UIPrefab;
        std::vector<GameObject*>* _roots = nullptr;
        std::vector<std::string>* _errors = nullptr;
        std::vector<std::function<void()>> _deferred;
    };

    static void RegisterComponent(const std::string& type, Factory factory);
    static bool IsRegistered(const std::string& type);

    // Loads "UI/HUD" from the resource roots (".json" added) into the scene, under parent if given.
    static std::unique_ptr<UILayout> Load(const std::string& resourcePath, Scene& scene,
                                          GameObject* parent = nullptr);
    static std::unique_ptr<UILayout> FromJson(const Json& doc, Scene& scene, GameObject* parent = nullptr,
                                              const std::string& source = "layout");

    const std::vector<GameObject*>& roots() const { return _roots; }
    // "/Root/A/B" or "Root/A/B": by names from the file's top-level objects.
    GameObject* Find(const std::string& path) const;
    UIPrefab Prefab(const std::string& name) const;
    const std::vector<std::string>& errors() const { return _errors; }

    // Builds one node (and its children) under parent; used by UIPrefab too.
    static GameObject* BuildNode(const Json& node, const Json& styles, Scene& scene, GameObject* parent,
                                 Context& ctx, const std::string& where);

private:
    static void BuildInto(GameObject& go, const Json& node, const Json& styles, Scene& scene, Context& ctx,
                          const std::string& at);
    static void RegisterBuiltins();
    static std::map<std::string, Factory>& Registry();

    std::vector<GameObject*> _roots;
    std::map<std::string, UIPrefab> _prefabs;
    std::vector<std::string> _errors;
};

} // namespace qh
