#pragma once
#include <string>

namespace qh {

// A component that answers the named calls of animation events on its object (the way an
// animation clip calls a function of its object by name). Returns whether it knew the name.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const std::string& function) = 0;
};

} // namespace qh
