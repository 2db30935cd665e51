#pragma once
#include "engine/core/Component.h"

namespace qh {

// Makes the canvas group on its object fully opaque when created (screens that start faded in the
// editor show at once in the game).
class SafeArea : public Component {
public:
    void Awake() override;
};

} // namespace qh
