#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qh {

class SpriteRenderer;

// A trail of fading copies behind a character's body while it dashes: every GHOST_INTERVAL
// seconds in which the body has moved faster than MIN_SPEED, a copy of its current picture is left
// where it was and fades out in GHOST_LIFE seconds; walking leaves none. Created switched off; a
// script switches it on with SetEnabled(true).
class AfterImage : public Component {
public:
    static constexpr float GHOST_INTERVAL = 0.05f;
    static constexpr float GHOST_LIFE = 0.3f;
    static constexpr float GHOST_ALPHA = 0.5f; // of the body's own opacity
    static constexpr float MIN_SPEED = 100.f;  // world units per second, above a normal walk

    // Copies left so far (tests and traces).
    int GhostCount() const { return _ghosts; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    SpriteRenderer* BodySprite() const;
    void LeaveGhost(const SpriteRenderer& body);

    Vec3 _last{};
    float _sinceGhost = 0;
    int _ghosts = 0;
};

} // namespace qh
