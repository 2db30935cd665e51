/*
 * Pops up balloons that put themselves away. Initialize fills the list from the children, whose
 * order must match Type because the enum value is the index; before that Show finds nothing. Each
 * Show starts its own routine and stops no earlier one, so different balloons can be up together.
 */
#include "game/actors/OnceEmotions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/render/Animator.h"
#include "game/actors/WaitForAnimation.h"

namespace qh {

const char* OnceEmotions::TypeName(Type type) {
    static const char* names[TYPE_COUNT] = {"Bikkuri", "Question", "Find", "Onpu",  "Heart", "Hirameki",
                                            "Sleep",   "Human",    "Ase",  "Curse", "Anger", "Dots"};
    int i = (int)type;
    return i >= 0 && i < TYPE_COUNT ? names[i] : "";
}

void OnceEmotions::Initialize() {
    _emotions.clear();
    for (Transform* child : transform().children())
        _emotions.emplace_back(child->gameObject());
}

GameObject* OnceEmotions::Balloon(Type type) const {
    int i = (int)type;
    return i >= 0 && i < (int)_emotions.size() ? _emotions[i].Get() : nullptr;
}

void OnceEmotions::Show(Type type) {
    if (!Balloon(type))
        return;
    Transform* owner = transform().parent();
    Trace::Event("balloon", {{"kind", "once"}, {"type", TypeName(type)},
                             {"owner", owner ? owner->gameObject()->name() : name()}});
    StartCoroutine(ShowRoutine((int)type));
}

Routine OnceEmotions::ShowRoutine(int index) {
    Handle<GameObject> balloon = _emotions[index];
    if (!balloon)
        co_return;
    balloon->SetActive(true);
    co_await WaitForAnimation(balloon->GetComponent<Animator>(), 0);
    // The balloon may be destroyed during the wait, so the handle is tested again before use.
    if (balloon)
        balloon->SetActive(false);
}

} // namespace qh
