/*
 * Slides two bars and fades their group to show or hide the cut-scene mask, either over a duration
 * or at once. ShowMask and HideMask both go through Slide, which replaces running tweens with new
 * ones from the present values, so a change of direction halfway doesn't jump. The immediate
 * variants stop the tweens and write the end values directly.
 */
#include "game/events/EventMaskController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace qh {
namespace {

RectTransform* Bar(GameObject* self, const char* name) {
    GameObject* go = self->FindChild(name);
    return go ? go->GetComponent<RectTransform>() : nullptr;
}

} // namespace

void EventMaskController::Awake() {
    // Only empty references are looked up, so parts assigned beforehand are kept.
    if (!_canvasGroup)
        _canvasGroup = gameObject()->GetComponent<CanvasGroup>();
    if (!_header)
        _header = Bar(gameObject(), HEADER);
    if (!_footer)
        _footer = Bar(gameObject(), FOOTER);
}

void EventMaskController::OnDestroy() {
    KillTweens();
}

void EventMaskController::KillTweens() {
    for (TweenPtr* t : {&_alphaTween, &_headerTween, &_footerTween}) {
        if (*t)
            (*t)->Kill(false);
        t->reset();
    }
}

void EventMaskController::Slide(float alpha, float headerY, float footerY, float duration) {
    // Old tweens have to go first, or two of them would write the same alpha or bar position.
    KillTweens();
    auto life = LifeToken();
    if (CanvasGroup* g = _canvasGroup) {
        _alphaTween =
            Tweens::Float([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
        _alphaTween->SetTarget(life);
    }
    auto moveY = [life](RectTransform* rt, float y, float d) {
        TweenPtr t = Tweens::Float([rt] { return rt->anchoredPosition.y; },
                                   [rt](float v) { rt->anchoredPosition.y = v; }, y, d);
        t->SetTarget(life);
        return t;
    };
    // Each part is optional: a missing bar is skipped and the others still move.
    if (_header)
        _headerTween = moveY(_header, headerY, duration);
    if (_footer)
        _footerTween = moveY(_footer, footerY, duration);
}

void EventMaskController::ShowMask(float duration) {
    Slide(1, 0, 0, duration);
}

void EventMaskController::HideMask(float duration) {
    // Pushes the bars apart while they fade: the header goes to y = 40 and the footer to y = -40,
    // both from 0 when fully shown.
    Slide(0, HIDDEN_OFFSET, -HIDDEN_OFFSET, duration);
}

void EventMaskController::ShowImmediatelyMask() {
    KillTweens();
    if (_canvasGroup)
        _canvasGroup->alpha = 1;
    if (_header)
        _header->anchoredPosition = {0, 0};
    if (_footer)
        _footer->anchoredPosition = {0, 0};
}

void EventMaskController::HideImmediatelyMask() {
    // A tween left running would overwrite the values set below on its next update.
    KillTweens();
    if (_canvasGroup)
        _canvasGroup->alpha = 0;
    if (_header)
        _header->anchoredPosition = {0, HIDDEN_OFFSET};
    if (_footer)
        _footer->anchoredPosition = {0, -HIDDEN_OFFSET};
}

float EventMaskController::Height() const {
    // Read from the bar's size, not its position, so the result is the same whether the mask is
    // shown or hidden.
    return _footer ? _footer->sizeDelta.y : 0.f;
}

EventMaskController* EventMaskController::Find() {
    auto* scenes = SceneManager::Current();
    if (!scenes)
        return nullptr;
    if (auto* found = scenes->FindObjectOfType<EventMaskController>())
        return found;
    // Reached when the mask object has no controller yet; the one added here is found by the
    // search above on later calls.
    if (GameObject* go = scenes->Find(OBJECT_NAME))
        return go->AddComponent<EventMaskController>();
    Log::Error("EventMaskController is nothing");
    return nullptr;
}

} // namespace qh
