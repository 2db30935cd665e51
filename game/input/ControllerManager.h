#pragma once
#include "game/core/SingletonBehaviour.h"

namespace qh {

// Chooses and shows the on-screen controller. (The controllers themselves come with the interface.)
class ControllerManager : public SingletonBehaviour<ControllerManager> {
public:
    void Initialize() { ++_initializeCount; }
    int InitializeCount() const { return _initializeCount; }

private:
    int _initializeCount = 0;
};

} // namespace qh
