#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <string>

namespace qh {

class GameObject;
class Collider;
class Transform;

// Behaviour attached to a GameObject. The engine calls the hooks of enabled components of active
// objects: Awake once when the object first exists, Start before its first Update, then every frame.
class Component : public Object {
public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return _started; }
    bool hasAwoken() const { return _awoken; }

    // Routines started here die with this component's object.
    RoutineHandle StartCoroutine(Routine routine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(Collider* other) {}
    virtual void OnCollisionExit(Collider* other) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;
};

} // namespace qh
