#pragma once
#include "engine/core/Component.h"

namespace qh {

// The hero under the player's control. (Movement, facing and hit zones come with the play layer.)
class Player : public Component {
public:
    void Active() { _isBehavior = true; }
    void Inactive() { _isBehavior = false; }
    bool IsBehavior() const { return _isBehavior; }

private:
    bool _isBehavior = false;
};

} // namespace qh
