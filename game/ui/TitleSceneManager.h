#pragma once
#include "engine/core/Component.h"

namespace qh {

// The title screen's script.
class TitleSceneManager : public Component {
public:
    void Start() override;
    bool IsStarted() const { return _ready; }

private:
    Routine StartSequence();
    bool _ready = false;
};

} // namespace qh
