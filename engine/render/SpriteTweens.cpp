/*
 * Makes tweens that read and write a sprite renderer's colour through a plain pointer, with the
 * renderer's life token set as the target to tie each tween to it.
 */
#include "engine/render/SpriteTweens.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace qh::Tweens {

TweenPtr Fade(SpriteRenderer& sprite, float alpha, float duration) {
    SpriteRenderer* s = &sprite;
    auto t = Float([s] { return s->color.a; }, [s](float a) { s->color.a = a; }, alpha, duration);
    t->SetTarget(sprite.LifeToken());
    return t;
}

TweenPtr Colour(SpriteRenderer& sprite, Color end, float duration) {
    SpriteRenderer* s = &sprite;
    // Writes the whole colour, alpha included, so a Fade running on the same sprite competes for
    // the alpha.
    auto t = Colour([s] { return s->color; }, [s](Color c) { s->color = c; }, end, duration);
    t->SetTarget(sprite.LifeToken());
    return t;
}

} // namespace qh::Tweens
