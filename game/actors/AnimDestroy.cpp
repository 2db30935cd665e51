/*
 * Destroys its object on the animation event OnAnimationFinish and returns false for other events.
 */
#include "game/actors/AnimDestroy.h"

#include "engine/core/GameObject.h"

namespace qh {

void AnimDestroy::OnAnimationFinish() {
    qh::Destroy(gameObject());
}

bool AnimDestroy::OnAnimationEvent(const std::string& function) {
    if (function != "OnAnimationFinish")
        return false;
    OnAnimationFinish();
    return true;
}

} // namespace qh
