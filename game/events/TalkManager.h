#pragma once
#include "game/core/SingletonBehaviour.h"

namespace qh {

// The dialogue windows' manager in the "Talk" scene.
class TalkManager : public SingletonBehaviour<TalkManager> {
public:
    // Nothing to prepare at boot; counted so a second boot step would show.
    void Initialize() { ++_initializeCount; }
    int InitializeCount() const { return _initializeCount; }
    void SetIsTalk(bool isTalk) { _isTalk = isTalk; }
    bool IsTalk() const { return _isTalk; }

private:
    int _initializeCount = 0;
    bool _isTalk = false;
};

} // namespace qh
