#pragma once
#include "engine/core/Component.h"

namespace qh {

// A component with a one-time set-up that runs on first use rather than on creation.
class BehaviourWithInit : public Component {
public:
    void InitIfNeeded() {
        if (_isInitialized) return;
        Init();
        _isInitialized = true;
    }
    virtual void Init() {}
    bool IsInitialized() const { return _isInitialized; }

protected:
    bool _isInitialized = false;
};

} // namespace qh
