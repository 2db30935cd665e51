/*
 * Shows one lasting balloon at a time, growing it on Show and shrinking it on Hide. The two
 * sequences share _currentShowObject and _isShow, so each call first kills whatever running
 * sequence could disturb its own. Initialize must come first: it fills the list in child order,
 * which has to match Type.
 */
#include "game/actors/RoopEmotions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/tween/TransformTweens.h"

namespace qh {

const char* RoopEmotions::TypeName(Type type) {
    static const char* names[TYPE_COUNT] = {"Bikkuri", "Question", "Find", "Talk"};
    int i = (int)type;
    return i >= 0 && i < TYPE_COUNT ? names[i] : "";
}

void RoopEmotions::Initialize() {
    _emotions.clear();
    for (Transform* child : transform().children()) {
        child->SetLocalScale(HIDE_SCALE);
        _emotions.emplace_back(child->gameObject());
    }
}

GameObject* RoopEmotions::Balloon(Type type) const {
    int i = (int)type;
    return i >= 0 && i < (int)_emotions.size() ? _emotions[i].Get() : nullptr;
}

void RoopEmotions::Show(Type type) {
    GameObject* next = Balloon(type);
    if (!next)
        return;
    // Left running, the old shrink would end by clearing _currentShowObject and _isShow, although
    // the new balloon is up by then.
    if (_hideSequence)
        _hideSequence->Kill(false);
    // The old balloon vanishes at once without shrinking. If it is the same one, it is switched on
    // again below and grows anew.
    if (GameObject* old = _currentShowObject.Get())
        old->SetActive(false);
    _currentShowObject.Reset(next);
    next->transform().SetLocalScale(HIDE_SCALE);
    next->SetActive(true);
    _isShow = true;
    Transform* owner = transform().parent(); // the balloon set hangs under the hero
    Trace::Event("balloon", {{"kind", "roop"}, {"type", TypeName(type)},
                             {"owner", owner ? owner->gameObject()->name() : name()}});
    auto grow = Tweens::Scale(next->transform(), SHOW_SCALE, SHOW_DURATION);
    grow->SetEase(Ease::Linear);
    _showSequence = Tweens::Sequence();
    _showSequence->Append(grow);
    _showSequence->SetTarget(LifeToken());
}

void RoopEmotions::Hide() {
    if (_showSequence)
        _showSequence->Kill(false);
    GameObject* current = _currentShowObject.Get();
    if (!current)
        return;
    // A pop-down already under way is replaced, never left to end later on what shows then.
    if (_hideSequence)
        _hideSequence->Kill(false);
    // Growth may have been cut off halfway, so the balloon jumps to full size and the shrink
    // always covers the same span.
    current->transform().SetLocalScale(SHOW_SCALE);
    Handle<GameObject> shown(current);
    auto shrink = Tweens::Scale(current->transform(), HIDE_SCALE, HIDE_DURATION);
    shrink->SetEase(Ease::Linear);
    _hideSequence = Tweens::Sequence();
    _hideSequence->Append(shrink);
    _hideSequence->SetTarget(LifeToken());
    // Until the shrink ends, _isShow stays true and the balloon stays current. The handle guards
    // against the balloon being destroyed in the meantime.
    _hideSequence->OnComplete([this, shown] {
        if (GameObject* go = shown.Get())
            go->SetActive(false);
        _currentShowObject.Reset();
        _isShow = false;
    });
}

// The hide callback captures this object, so it must not run once the object is gone.
void RoopEmotions::OnDestroy() {
    if (_showSequence)
        _showSequence->Kill(false);
    if (_hideSequence)
        _hideSequence->Kill(false);
}

} // namespace qh
