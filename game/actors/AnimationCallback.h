#pragma once
#include "engine/core/Component.h"
#include "engine/render/AnimationEventReceiver.h"

namespace qh {

// On an effect object: its clip calls "Destroy" or "Invisible" to remove or hide the object when
// the animation ends.
class AnimationCallback : public Component, public AnimationEventReceiver {
public:
    void Destroy();
    void Invisible();
    bool OnAnimationEvent(const std::string& function) override;
};

} // namespace qh
