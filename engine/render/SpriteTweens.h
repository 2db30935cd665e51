#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace qh {

class SpriteRenderer;

namespace Tweens {
// Alpha and colour of a sprite; each tween dies with the sprite's object.
TweenPtr Fade(SpriteRenderer& sprite, float alpha, float duration);
TweenPtr Colour(SpriteRenderer& sprite, Color end, float duration);
} // namespace Tweens

} // namespace qh
