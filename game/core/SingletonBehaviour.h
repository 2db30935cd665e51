#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/BehaviourWithInit.h"
#include "game/core/TypeName.h"

namespace qh {

// One live instance per manager class, found across the loaded scenes on first use.
template <class T> class SingletonBehaviour : public BehaviourWithInit {
public:
    static T* Instance() {
        if (T* live = _instance.Get(); live && !live->gameObject()->IsBeingDestroyed()) return live;
        _instance.Reset();
        T* found = SceneManager::Current() ? SceneManager::Current()->FindObjectOfType<T>() : nullptr;
        if (!found) {
            Log::Error(TypeName<T>() + " is nothing");
            return nullptr;
        }
        _instance.Reset(found);
        found->InitIfNeeded();
        return found;
    }
    // Looks up without the error line (for code that only asks whether a manager is there).
    static T* InstanceOrNull() {
        if (T* live = _instance.Get(); live && !live->gameObject()->IsBeingDestroyed()) return live;
        T* found = SceneManager::Current() ? SceneManager::Current()->FindObjectOfType<T>() : nullptr;
        if (found) {
            _instance.Reset(found);
            found->InitIfNeeded();
        }
        return found;
    }

    // The duplicate check: a second object of the class is reported and left unused.
    void Awake() override {
        if (Instance() != static_cast<T*>(this)) Log::Error(TypeName<T>() + " is duplicated");
    }

protected:
    static inline Handle<T> _instance;
};

} // namespace qh
