#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace qh {

class SpriteRenderer;

// Blinks the sprite of its object: `count` hidden spells of `duration` each, every one after a
// visible one of the same length, then visible for good.
class Blinker : public Component {
public:
    void Blink(float duration, int count);
    bool IsBlink() const { return _isBlink; }

    void Awake() override;
    void OnDestroy() override;

private:
    void SetVisible(bool visible);

    Handle<SpriteRenderer> _spriteRenderer;
    bool _isBlink = false;
    TweenPtr _tween;
};

} // namespace qh
