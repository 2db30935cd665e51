#include "game/actors/WaitForAnimation.h"

namespace qh {

WaitForAnimation::WaitForAnimation(Animator* animator, int layerNo)
    : Until(nullptr), m_animator(animator),
      m_lastStateHash(animator ? animator->CurrentStateHash(layerNo) : 0), m_layerNo(layerNo) {
    // The condition holds copies, so it outlives this object inside the scheduler.
    condition = [a = m_animator, layer = m_layerNo, hash = m_lastStateHash] {
        return !KeepWaiting(a, layer, hash);
    };
}

bool WaitForAnimation::KeepWaiting(const Handle<Animator>& animator, int layer, int hash) {
    Animator* a = animator.Get();
    // A destroyed or switched-off animator, or a layer it lacks, will never finish a state.
    if (!a || !a->isActiveAndEnabled() || layer < 0 || layer >= a->LayerCount())
        return false;
    return a->CurrentStateHash(layer) == hash && a->NormalizedTime(layer) < 1.f;
}

bool WaitForAnimation::keepWaiting() const {
    return KeepWaiting(m_animator, m_layerNo, m_lastStateHash);
}

} // namespace qh
