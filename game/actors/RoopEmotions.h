#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <vector>

namespace qh {

class GameObject;

// The looping balloon over the hero that offers an interaction: it pops up when the hero stands
// in a search zone and pops down when he leaves. The balloons are its children, one per type.
class RoopEmotions : public Component {
public:
    enum class Type : int { None = -1, Bikkuri = 0, Question = 1, Find = 2, Talk = 3 };
    static constexpr int TYPE_COUNT = 4;
    static const char* TypeName(Type type);

    static constexpr Vec3 SHOW_SCALE{0.3f, 0.3f, 0.3f};
    static constexpr Vec3 HIDE_SCALE{0, 0, 0};
    static constexpr float SHOW_DURATION = 0.175f;
    static constexpr float HIDE_DURATION = 0.1f;

    // Takes the children as the balloon list and shrinks them all away (called at creation).
    void Initialize();
    // Replaces whatever is shown by the balloon of `type`, growing from nothing. None, or a type
    // without a balloon, leaves everything as it is.
    void Show(Type type);
    // Shrinks the balloon shown away; IsShow turns false when it has gone.
    void Hide();
    bool IsShow() const { return _isShow; }
    GameObject* CurrentShowObject() const { return _currentShowObject.Get(); }
    GameObject* Balloon(Type type) const;

    void OnDestroy() override;

private:
    std::vector<Handle<GameObject>> _emotions;
    SequencePtr _showSequence, _hideSequence;
    Handle<GameObject> _currentShowObject;
    bool _isShow = false;
};

} // namespace qh
