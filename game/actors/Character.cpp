/*
 * Walks, hops, shakes, blinks and fades a figure whose moving parts are child objects of its root.
 * The children are looked up once, by Awake or by the first accessor that goes through Parts(),
 * and kept in handles. The four move methods pick an animation state and hand over to Walk, which
 * starts a tween on the root and waits out the same duration by itself. Jumps run as a coroutine
 * held in _jump and move the body child alone, so the shadow stays down.
 */
#include "game/actors/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "game/actors/Blinker.h"
#include "game/actors/CharacterAnimation.h"
#include "game/actors/OnceEmotions.h"

#include <cmath>

namespace qh {

void Character::Awake() {
    InitializeCharacter();
}

void Character::InitializeCharacter() {
    if (_initialized)
        return;
    // Set before the lookups, so a call to Parts() made while the children are being set up does
    // not start over. The search is not repeated: a child added after this point stays unknown to
    // the character.
    _initialized = true;
    _body.Reset(gameObject()->FindChild(BODY));
    _shadow.Reset(gameObject()->FindChild(SHADOW));
    if (GameObject* body = _body.Get())
        _simpleAnimation.Reset(body->GetComponent<Animator>());
    if (GameObject* balloons = gameObject()->FindChild(ONCE_EMOTIONS)) {
        _onceEmotions.Reset(balloons->GetComponent<qh::OnceEmotions>());
        if (auto* e = _onceEmotions.Get())
            e->Initialize();
    }
}

void Character::OnDisable() {
    // A hidden character stops hopping; its tweens finish on their own.
    _jump.Stop();
}

Vec3 Character::Position() const {
    return transform().position();
}

void Character::SetActive(bool active) {
    gameObject()->SetActive(active);
}

void Character::ChangePosition(Vec3 pos) {
    transform().SetPosition(pos);
}

// Null when the root has no such child, so callers test the result before using it.
Transform* Character::Body() const {
    return Parts()._body ? &_body->transform() : nullptr;
}
Transform* Character::Shadow() const {
    return Parts()._shadow ? &_shadow->transform() : nullptr;
}

SpriteRenderer* Character::BodySprite() const {
    return Parts()._body ? _body->GetComponent<SpriteRenderer>() : nullptr;
}
SpriteRenderer* Character::ShadowSprite() const {
    return Parts()._shadow ? _shadow->GetComponent<SpriteRenderer>() : nullptr;
}

// Signed distance: positive when the target lies to the right, which DecideDirectionX turns into a
// walk state.
float Character::GetDistanceX(float target) const {
    return target - transform().localPosition().x;
}
float Character::GetDistanceY(float target) const {
    return target - transform().localPosition().y;
}

// A distance of exactly 0 counts as left here, and as down in DecideDirectionY.
std::string Character::DecideDirectionX(float distance) {
    return distance > 0 ? CharacterAnimation::WALK_RIGHT : CharacterAnimation::WALK_LEFT;
}

std::string Character::DecideDirectionY(float distance) {
    return distance > 0 ? CharacterAnimation::WALK_UP : CharacterAnimation::WALK_DOWN;
}

float Character::DecideMoveDuration(float distance, int speed) {
    // A speed of zero or less would never arrive: such a walk is done at once.
    if (speed <= 0)
        return 0;
    // The sign is dropped because only the length matters: -150 units at NORMAL (75) takes 2
    // seconds.
    return std::abs(distance) / (float)speed;
}

float Character::DecideAnimationSpeed(Speed speed) const {
    switch (speed) {
    case Speed::SLOW:
        return 1.0f;
    case Speed::RELAXED:
        return 1.5f;
    case Speed::NORMAL:
        return 2.0f;
    case Speed::FAST:
        return 3.0f;
    case Speed::VERY_FAST:
        return 4.0f;
    }
    // Reached by a number cast to Speed that is none of the named values; it gets the NORMAL rate.
    return 2.0f;
}

Routine Character::MoveX(float position, Speed moveSpeed) {
    return Walk(position, DecideDirectionX(GetDistanceX(position)), moveSpeed, true);
}

Routine Character::FixedDirectionMoveX(float position, std::string characterAnimation, Speed moveSpeed) {
    return Walk(position, std::move(characterAnimation), moveSpeed, true);
}

Routine Character::MoveY(float position, Speed moveSpeed) {
    return Walk(position, DecideDirectionY(GetDistanceY(position)), moveSpeed, false);
}

Routine Character::FixedDirectionMoveY(float position, std::string characterAnimation, Speed moveSpeed) {
    return Walk(position, std::move(characterAnimation), moveSpeed, false);
}

// From x 10 to 85 at NORMAL the distance is 75, so the walk lasts 1 second with the state played
// at rate 2. The state name is taken by value because the coroutine still needs it after the wait.
Routine Character::Walk(float position, std::string state, Speed moveSpeed, bool alongX) {
    Handle<Character> self(this);
    float distance = alongX ? GetDistanceX(position) : GetDistanceY(position);
    if ((int)moveSpeed <= 0)
        Log::Warning(name() + ": walk at speed " + std::to_string((int)moveSpeed) + " done at once");
    float duration = DecideMoveDuration(distance, (int)moveSpeed);
    if (Animator* anim = SimpleAnimation()) {
        anim->SetSpeed(state, DecideAnimationSpeed(moveSpeed));
        anim->Play(state);
    }
    if (alongX)
        Tweens::MoveX(transform(), position, duration);
    else
        Tweens::MoveY(transform(), position, duration);
    // Timed on its own, not by the tween, like every step of a scene script.
    co_await Wait(duration);
    // The routine can run on another script and outlive this character, so the handle is tested
    // before any member is touched again.
    if (!self)
        co_return;
    if (Animator* anim = SimpleAnimation())
        anim->SetSpeed(state, 1.f);
}

// An inactive character ignores the call, in keeping with OnDisable, which stops hops under way.
void Character::Jump(int times, float duration) {
    if (!gameObject()->activeInHierarchy())
        return;
    _jump = StartCoroutine(JumpRoutine(times, duration));
}

Routine Character::JumpRoutine(int times, float duration) {
    int count = 0;
    // The first hop comes before any test: no count gives one hop.
    do {
        // The relative target of zero brings the body back to where it took off. Three hops of 0.3
        // seconds take 0.9 seconds in all. Without a body the waits still run, but nothing is
        // counted.
        if (Transform* body = Body()) {
            Tweens::LocalJump(*body, {0, 0, 0}, JUMP_HEIGHT, 1, duration, false)->SetRelative();
            ++_jumpCount;
        }
        co_await Wait(duration);
        ++count;
    } while (count < times);
}

void Character::Shake(float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeout) {
    Tweens::ShakePosition(transform(), duration, strength, vibrato, randomness, snapping, fadeout);
}

void Character::Blink(float duration, int count) {
    // The blinker is looked up on the first blink and then kept; if none is found, the next call
    // looks again.
    if (!_blinker && Parts()._body)
        _blinker.Reset(_body->GetComponent<Blinker>());
    if (Blinker* b = _blinker.Get())
        b->Blink(duration, count);
}

void Character::Fade(float alpha, float duration) {
    if (SpriteRenderer* body = BodySprite())
        Tweens::Fade(*body, alpha, duration)->SetEase(Ease::Linear);
    if (SpriteRenderer* shadow = ShadowSprite())
        Tweens::Fade(*shadow, alpha, duration)->SetEase(Ease::Linear);
}

void Character::ChangeAnimationSpeed(Speed speed, const std::string& characterAnimation) {
    if (Animator* anim = SimpleAnimation())
        anim->SetSpeed(characterAnimation, DecideAnimationSpeed(speed));
}

} // namespace qh
