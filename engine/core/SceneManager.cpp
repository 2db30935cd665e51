/*
 * Queues scene loads and unloads, carries them out in ProcessPending, and walks the live
 * components for the engine's frame steps. A load runs Build, then unloads a replaced scene, then
 * FinishLoad awakes the new objects; callers follow it through the shared AsyncOperation. Walks go
 * over a cached component list tied to the hierarchy version, so code here that changes what
 * belongs in that list calls GameObject::HierarchyChanged.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <algorithm>

namespace qh {
namespace {
SceneManager* g_current = nullptr;
}

SceneManager::SceneManager() { g_current = this; }
SceneManager::~SceneManager() {
    // Runs before g_current is reset, so code called while the scenes are torn down can still
    // reach this manager through Current().
    UnloadAll();
    if (g_current == this) g_current = nullptr;
}
SceneManager* SceneManager::Current() { return g_current; }

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }
bool SceneManager::HasBuilder(const std::string& name) const { return _builders.count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    _pending.push_back({name, true, op, {}});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    _pending.push_back({name, false, op, {}});
    return op;
}

Scene* SceneManager::LoadSceneNow(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    DoLoad({name, true, op, {}});
    return op->succeeded ? GetSceneByName(name) : nullptr;
}

bool SceneManager::IsLoading(const std::string& name) const {
    // Looks only at the queue: once ProcessPending has taken a request, this no longer reports it,
    // even while its builder runs.
    return std::any_of(_pending.begin(), _pending.end(), [&](const Pending& p) { return p.load && p.name == name; });
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() const {
    if (auto* s = GetSceneByName(_active)) return s;
    // With no active name set, as after the active scene was unloaded, the scene loaded earliest
    // stands in.
    return _scenes.empty() ? nullptr : _scenes.front().get();
}

bool SceneManager::SetActiveScene(const std::string& name) {
    if (!GetSceneByName(name)) return false;
    if (_active != name) {
        _active = name;
        Trace::Event("active_scene", {{"name", name}});
    }
    return true;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    return out;
}

GameObject* SceneManager::Find(const std::string& objectName) const {
    for (auto& s : _scenes)
        if (auto* go = s->Find(objectName)) return go;
    return nullptr;
}

void SceneManager::ProcessPending() {
    // Requests made while these run wait for the next frame.
    auto pending = std::move(_pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new
    // requests can arrive.
    _pending.clear();
    for (auto& p : pending) p.load ? DoLoad(p) : DoUnload(p);
}

std::shared_ptr<AsyncOperation> SceneManager::ReplaceSceneAsync(const std::string& from, const std::string& to) {
    auto op = std::make_shared<AsyncOperation>();
    _pending.push_back({to, true, op, from});
    return op;
}

Scene* SceneManager::Build(const std::string& name) {
    auto it = _builders.find(name);
    if (it == _builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no such scene");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(name);
    Scene* raw = scene.get();
    raw->_building = true;
    // Listed before the builder runs, so the builder can already find its own scene by name. The
    // pop_back on failure relies on this scene still being the last one.
    _scenes.push_back(std::move(scene));
    GameObject::HierarchyChanged();
    try {
        it->second(*raw);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + name + "' couldn't be loaded: " + e.what());
        _scenes.pop_back();
        GameObject::HierarchyChanged();
        return nullptr;
    }
    raw->_building = false;
    return raw;
}

void SceneManager::FinishLoad(Scene& s, AsyncOperation& op) {
    s._loaded = true;
    Trace::Event("scene_loaded", {{"name", s.name()}});
    AwakeScene(s);
    op.succeeded = true;
    op.progress = 1;
}

void SceneManager::DoLoad(const Pending& p) {
    Scene* built = Build(p.name);
    // The replaced scene goes before FinishLoad, so no Awake of the new scene runs beside the old
    // one. Replacing a scene by one of the same name works too: DoUnload takes the first match,
    // and the new scene stands at the end. The unload gets a throwaway operation, as the caller's
    // reports the load alone.
    if (built && !p.replaces.empty())
        DoUnload({p.replaces, false, std::make_shared<AsyncOperation>(), {}});
    if (built)
        FinishLoad(*built, *p.op);
    // Set on failure as well; succeeded tells the two outcomes apart.
    p.op->isDone = true;
}

void SceneManager::AwakeScene(Scene& s) {
    // Objects made by an Awake are awoken by their own AddComponent; walk a snapshot.
    std::vector<GameObject*> objs;
    for (auto& go : s.objects()) objs.push_back(go.get());
    for (GameObject* go : objs) {
        if (!go->activeInHierarchy()) continue;
        std::vector<Component*> cs;
        // Copied because an Awake may add components to this same object, which would invalidate
        // an iterator over its list.
        for (auto& c : go->components()) cs.push_back(c.get());
        for (Component* c : cs) AwakeComponent(c);
    }
}

void SceneManager::AwakeComponent(Component* c) {
    if (c->_awoken || !c->IsAlive() || !c->_gameObject->activeInHierarchy()) return;
    // Set before the call, so that a nested request for the same component returns at the top
    // instead of running Awake twice.
    c->_awoken = true;
    GameObject::HierarchyChanged();
    c->Awake();
    // Everything is checked again because Awake may have destroyed, disabled or deactivated the
    // component. _enabledCalled keeps OnEnable from running twice if it was already called
    // meanwhile.
    if (c->IsAlive() && c->_enabled && c->_gameObject->activeInHierarchy() && !c->_enabledCalled) {
        c->_enabledCalled = true;
        c->OnEnable();
    }
}

void SceneManager::DoUnload(const Pending& p) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s->name() == p.name; });
    if (it == _scenes.end()) {
        p.op->isDone = true;
        return;
    }
    (*it)->DestroyAll();
    _scenes.erase(it);
    GameObject::HierarchyChanged();
    if (_active == p.name) _active.clear();
    Trace::Event("scene_unloaded", {{"name", p.name}});
    p.op->isDone = true;
    p.op->succeeded = true;
}

void SceneManager::CollectActive(std::vector<Handle<Component>>& out) const {
    out.clear();
    for (auto& s : _scenes)
        for (auto& go : s->objects()) {
            if (!go->activeInHierarchy() || go->IsBeingDestroyed()) continue;
            for (auto& c : go->components())
                if (c->IsAlive() && c->_enabled && c->_awoken) out.emplace_back(c.get());
        }
}

const std::vector<Handle<Component>>& SceneManager::ActiveComponents() {
    // Collects only when the version has moved. The result is a reference to the member, which the
    // next collection overwrites; ForEachActiveComponent therefore takes its own snapshot when a
    // walk is already under way.
    if (_activeVersion != GameObject::HierarchyVersion()) {
        CollectActive(_activeComponents);
        _activeVersion = GameObject::HierarchyVersion();
    }
    return _activeComponents;
}

void SceneManager::CallStart() {
    ForEachActiveComponent([](Component* c) {
        if (c->_started) return;
        // Marked first, so a nested walk doesn't start the component again. Components awoken
        // during this walk aren't in its list and start at the next call.
        c->_started = true;
        c->Start();
    });
}

void SceneManager::SweepDestroyed() {
    for (auto& s : _scenes) s->Sweep();
}

void SceneManager::UnloadAll() {
    while (!_scenes.empty()) {
        _scenes.back()->DestroyAll();
        _scenes.pop_back();
    }
    GameObject::HierarchyChanged();
    _pending.clear();
    _active.clear();
}

} // namespace qh
