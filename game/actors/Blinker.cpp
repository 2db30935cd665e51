#include "game/actors/Blinker.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace qh {

void Blinker::Awake() {
    _spriteRenderer.Reset(gameObject()->GetComponent<SpriteRenderer>());
}

void Blinker::OnDestroy() {
    if (_tween)
        _tween->Kill(false);
    _tween.reset();
}

void Blinker::SetVisible(bool visible) {
    _isBlink = !visible;
    if (!_spriteRenderer)
        _spriteRenderer.Reset(gameObject()->GetComponent<SpriteRenderer>());
    // Only the alpha: the tint stays.
    if (SpriteRenderer* sr = _spriteRenderer.Get())
        sr->color.a = visible ? 1.f : 0.f;
}

void Blinker::Blink(float duration, int count) {
    if (_tween)
        _tween->Kill(false);
    _tween.reset();
    SetVisible(true);
    if (count <= 0)
        return;
    // Every cycle of the dummy tween ends by flipping the sprite: 2 x count flips end visible.
    _tween = Tweens::Value(0, 1, duration, [](float) {});
    _tween->SetLoops(2 * count, LoopType::Restart)
        .SetTarget(LifeToken())
        .OnStepComplete([this] { SetVisible(_isBlink); })
        .OnComplete([this] { SetVisible(true); });
}

} // namespace qh
