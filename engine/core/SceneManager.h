#pragma once
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qh {

struct AsyncOperation {
    bool isDone = false;
    bool succeeded = false;
    float progress = 0;
};

// Scenes loaded side by side. Loads and unloads are asked for now and carried out at the start of
// the next frame, like an engine's asynchronous scene loading.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    static SceneManager* Current();

    void RegisterBuilder(const std::string& name, Builder builder);
    bool HasBuilder(const std::string& name) const;
    void UnregisterBuilder(const std::string& name) { _builders.erase(name); }

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Loads `to` in place of `from`: `from` is unloaded only once `to` has been built, so a scene
    // that cannot be built leaves `from` as it was (the operation then does not succeed).
    std::shared_ptr<AsyncOperation> ReplaceSceneAsync(const std::string& from, const std::string& to);
    // Builds a scene at once (boot of the first scene, tests).
    Scene* LoadSceneNow(const std::string& name);

    Scene* GetSceneByName(const std::string& name) const;
    bool IsLoaded(const std::string& name) const { return GetSceneByName(name) != nullptr; }
    Scene* GetActiveScene() const;
    bool SetActiveScene(const std::string& name);
    std::vector<Scene*> LoadedScenes() const;
    // The same without making a list.
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }
    bool IsLoading(const std::string& name) const;

    GameObject* Find(const std::string& objectName) const;
    template <class T> T* FindObjectOfType() const {
        for (auto& s : _scenes)
            for (auto& go : s->objects()) {
                if (go->IsBeingDestroyed()) continue;
                if (auto c = go->GetComponent<T>()) return c;
            }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& s : _scenes)
            for (auto& go : s->objects()) {
                if (go->IsBeingDestroyed()) continue;
                auto cs = go->GetComponents<T>();
                out.insert(out.end(), cs.begin(), cs.end());
            }
        return out;
    }

    // Frame steps, called by the engine loop.
    void ProcessPending();
    void CallStart();
    // Calls fn for every awoken, enabled component of an active object, in scene, creation and
    // component order, as they stood when the walk began; one switched off, destroyed or moved under
    // an inactive parent meanwhile is skipped. The list is kept between frames until the hierarchy
    // changes (see GameObject::HierarchyVersion).
    template <class F> void ForEachActiveComponent(F&& fn) {
        if (_walking > 0 && _activeVersion != GameObject::HierarchyVersion()) {
            // A walk inside a walk, after a change: the outer one keeps the list it walks.
            std::vector<Handle<Component>> snapshot;
            CollectActive(snapshot);
            return Walk(snapshot, fn);
        }
        Walk(ActiveComponents(), fn);
    }
    void SweepDestroyed();
    void UnloadAll();

    // Awakes a component added at run time into a loaded scene.
    void AwakeComponent(Component* c);

private:
    const std::vector<Handle<Component>>& ActiveComponents();
    void CollectActive(std::vector<Handle<Component>>& out) const;
    template <class F> void Walk(const std::vector<Handle<Component>>& list, F& fn) {
        struct Depth {
            int& n;
            explicit Depth(int& d) : n(d) { ++n; }
            ~Depth() { --n; }
        } depth(_walking);
        for (const Handle<Component>& h : list) {
            Component* c = h.Get();
            if (c && c->enabled() && c->gameObject()->activeInHierarchy() && !c->gameObject()->IsBeingDestroyed())
                fn(c);
        }
    }

    struct Pending {
        std::string name;
        bool load;
        std::shared_ptr<AsyncOperation> op;
        std::string replaces; // a load: the scene unloaded once this one is built
    };
    void DoLoad(const Pending& p);
    void DoUnload(const Pending& p);
    // Runs the scene's builder; the new scene, or null (logged) when it has none or it fails.
    Scene* Build(const std::string& name);
    void FinishLoad(Scene& s, AsyncOperation& op);
    void AwakeScene(Scene& s);

    std::map<std::string, Builder> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<Pending> _pending;
    std::string _active;
    std::vector<Handle<Component>> _activeComponents;
    uint64_t _activeVersion = 0; // hierarchy version _activeComponents was collected at
    int _walking = 0;
};

} // namespace qh
