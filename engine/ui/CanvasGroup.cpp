/*
 * Combines the enabled canvas groups on an object and its ancestors, walking upwards from the
 * object itself. Each query passes a callback that folds in one group and returns whether to go
 * on. A group that ignores its parents still counts itself before it ends the walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace qh {
namespace {
template <class F> void WalkGroups(const GameObject* go, F&& f) {
    for (const GameObject* g = go; g;
         g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr) {
        if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled()) {
            if (!f(*cg))
                return;
            if (cg->ignoreParentGroups)
                return;
        }
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.f;
    WalkGroups(go, [&](const CanvasGroup& g) {
        // Nested groups of 0.5 and 0.4 give 0.2.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* go) {
    bool on = true;
    WalkGroups(go, [&](const CanvasGroup& g) {
        // One false settles the answer, so the walk ends there.
        on = on && g.interactable;
        return on;
    });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* go) {
    bool on = true;
    WalkGroups(go, [&](const CanvasGroup& g) {
        on = on && g.blocksRaycasts;
        return on;
    });
    return on;
}

} // namespace qh
