#pragma once
#include "engine/core/Component.h"

namespace qh {

// The ears of the scene. Sound is 2D here, so where it sits does not matter, only that an enabled
// one exists: without one the mix is silent, as in a scene with nobody listening.
class AudioListener : public Component {
public:
    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;

    static int EnabledCount() { return _enabledCount; }

private:
    bool _counted = false;
    static inline int _enabledCount = 0;
};

} // namespace qh
