#pragma once
#include "engine/core/Component.h"
#include "engine/render/AnimationEventReceiver.h"

namespace qh {

// On an effect object: its clip calls "OnAnimationFinish" at the end, and the object goes.
class AnimDestroy : public Component, public AnimationEventReceiver {
public:
    void OnAnimationFinish();
    bool OnAnimationEvent(const std::string& function) override;
};

} // namespace qh
