#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"

namespace qh {

// A routine wait that lasts while a layer of an animator stays in the state it was in when the
// wait began and that state has not yet played through once:
// `co_await WaitForAnimation(animator, 0);`
class WaitForAnimation : public Until {
public:
    WaitForAnimation(Animator* animator, int layerNo);
    bool keepWaiting() const;

private:
    static bool KeepWaiting(const Handle<Animator>& animator, int layer, int hash);
    Handle<Animator> m_animator;
    int m_lastStateHash = 0;
    int m_layerNo = 0;
};

} // namespace qh
