/*
 * Samples the body's position at short intervals while enabled and leaves a faded copy of its
 * sprite when it moved fast enough. OnEnable restarts the sampling, Update compares the new
 * position with the last, and LeaveGhost builds the copy, which is destroyed when its fade
 * completes.
 */
#include "game/actors/AfterImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTweens.h"
#include "engine/tween/Tween.h"
#include "game/actors/Character.h"

#include <cmath>

namespace qh {

void AfterImage::Awake() {
    SetEnabled(false);
}

void AfterImage::OnEnable() {
    // Otherwise the first sample would be measured from where the body stood before the pause.
    if (SpriteRenderer* body = BodySprite())
        _last = body->transform().position();
    _sinceGhost = 0;
}

SpriteRenderer* AfterImage::BodySprite() const {
    auto* character = gameObject()->GetComponent<Character>();
    Transform* body = character ? character->Body() : nullptr;
    return body ? body->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

void AfterImage::Update() {
    SpriteRenderer* body = BodySprite();
    if (!body)
        return;
    _sinceGhost += Time::deltaTime();
    if (_sinceGhost < GHOST_INTERVAL)
        return;
    Vec3 now = body->transform().position();
    float moved = std::hypot(now.x - _last.x, now.y - _last.y);
    // The limit grows with the time really elapsed, so long frames stay fair: more than 5 units in
    // 0.05 seconds, or more than 10 in 0.1.
    if (moved > MIN_SPEED * _sinceGhost)
        LeaveGhost(*body);
    _sinceGhost = 0;
    _last = now;
}

void AfterImage::LeaveGhost(const SpriteRenderer& body) {
    Scene* scene = gameObject()->scene();
    if (!scene)
        return;
    Transform* parent = transform().parent();
    GameObject* ghost = scene->CreateObject("AfterImage", parent ? parent->gameObject() : nullptr);
    // This is the previous sample, so Update must call LeaveGhost before it overwrites _last.
    ghost->transform().SetPosition(_last);
    auto* copy = ghost->AddComponent<SpriteRenderer>();
    copy->sprite = body.sprite;
    copy->flipX = body.flipX;
    copy->SetSortingLayerId(body.sortingLayer());
    copy->sortingOrder = body.sortingOrder - 1;
    copy->color = body.color;
    copy->SetAlpha(body.alpha() * GHOST_ALPHA);
    ++_ghosts;
    GameObject* self = ghost;
    // The callback captures just the ghost, so it does not need this component to be alive still.
    Tweens::Fade(*copy, 0, GHOST_LIFE)->OnComplete([self] { Destroy(self); });
}

} // namespace qh
