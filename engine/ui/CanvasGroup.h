#pragma once
#include "engine/core/Component.h"

namespace qh {

class GameObject;

// Fades and switches off touches for a whole branch of the UI.
class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of every group from the object up to its canvas.
    static float EffectiveAlpha(const GameObject* go);
    static bool EffectiveInteractable(const GameObject* go);
    static bool EffectiveBlocksRaycasts(const GameObject* go);
};

} // namespace qh
