#pragma once
#include "game/core/SingletonBehaviour.h"

namespace qh {

// The HUD: header, footer, item list, menu, settings and hints. (Filled in with the interface.)
class UIManager : public SingletonBehaviour<UIManager> {
public:
    void Initialize() { ++_initializeCount; }
    void Reset() {}
    int InitializeCount() const { return _initializeCount; }

private:
    int _initializeCount = 0;
};

} // namespace qh
