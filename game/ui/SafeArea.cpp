/*
 * Sets the alpha of its object's canvas group to 1 on Awake, and does nothing without one.
 */
#include "game/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace qh {

void SafeArea::Awake() {
    if (auto* group = gameObject()->GetComponent<CanvasGroup>())
        group->alpha = 1.f;
}

} // namespace qh
