/*
 * Ties a component to its game object, whose active state gates the enable hooks and whose life
 * token marks its routines.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace qh {

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }

bool Component::isActiveAndEnabled() const {
    return _enabled && IsAlive() && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    GameObject::HierarchyChanged();
    if (!_awoken || !_gameObject || !_gameObject->activeInHierarchy()) return;
    // _enabledCalled keeps OnEnable and OnDisable strictly paired. It is set before the hook runs,
    // so an OnEnable that calls SetEnabled(false) still gets its OnDisable.
    if (enabled && !_enabledCalled) {
        _enabledCalled = true;
        OnEnable();
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    auto* scheduler = RoutineScheduler::Current();
    if (!scheduler || !_gameObject) return {};
    return scheduler->Start(std::move(routine), _gameObject->LifeToken());
}

// The token is the object's, so routines started by its other components stop too.
void Component::StopAllCoroutines() {
    if (auto* scheduler = RoutineScheduler::Current(); scheduler && _gameObject)
        scheduler->StopAllOf(_gameObject->LifeToken());
}

} // namespace qh
