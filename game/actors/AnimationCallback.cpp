/*
 * Maps two animation event names to destroying or deactivating the object, and returns false for
 * others.
 */
#include "game/actors/AnimationCallback.h"

#include "engine/core/GameObject.h"

namespace qh {

void AnimationCallback::Destroy() {
    // The qualifier is needed: a plain Destroy would find this member, which takes no argument.
    qh::Destroy(gameObject());
}

void AnimationCallback::Invisible() {
    gameObject()->SetActive(false);
}

bool AnimationCallback::OnAnimationEvent(const std::string& function) {
    if (function == "Destroy")
        Destroy();
    else if (function == "Invisible")
        Invisible();
    else
        return false;
    return true;
}

} // namespace qh
