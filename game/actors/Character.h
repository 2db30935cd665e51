#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <string>

namespace qh {

class Animator;
class Blinker;
class GameObject;
class OnceEmotions;
class SpriteRenderer;
class Transform;

// A walking figure: a root object with the children "Body" (sprite, animator, blinker),
// "Shadow" (sprite, stays on the ground) and "OnceEmotions" (one-shot balloons). Scene scripts
// walk it along one axis at a time with awaitable steps, turn it by playing animation states,
// and make it jump, shake, blink and fade.
class Character : public Component {
public:
    enum class Status : int { IDLE = 0, WALK = 1 };
    // Each value is the walking speed in world units per second.
    enum class Speed : int { SLOW = 25, RELAXED = 50, NORMAL = 75, FAST = 125, VERY_FAST = 175 };

    static constexpr const char* BODY = "Body";
    static constexpr const char* SHADOW = "Shadow";
    static constexpr const char* ONCE_EMOTIONS = "OnceEmotions";
    static constexpr float JUMP_DURATION = 0.3f;
    static constexpr float JUMP_HEIGHT = 10.f;

    // The root's world position.
    Vec3 Position() const;
    // The parts are found on first use too, so a scene builder may use them before Awake.
    qh::OnceEmotions* OnceEmotions() const {
        Parts();
        return _onceEmotions.Get();
    }
    void SetActive(bool active);
    void ChangePosition(Vec3 pos);

    // Awaitable steps: start them on the calling script (StartCoroutine) or co_await them. Each
    // walks the root to a world coordinate in |distance| / speed seconds, playing the walk state of
    // its direction (or the given one) at DecideAnimationSpeed(speed), and leaves that state
    // playing at rate 1 when it ends.
    virtual Routine MoveX(float position, Speed moveSpeed);
    virtual Routine FixedDirectionMoveX(float position, std::string characterAnimation, Speed moveSpeed);
    virtual Routine MoveY(float position, Speed moveSpeed);
    virtual Routine FixedDirectionMoveY(float position, std::string characterAnimation, Speed moveSpeed);
    // Playback rate of the walk states at a speed.
    virtual float DecideAnimationSpeed(Speed speed) const;

    // These return at once; the motion runs on.
    void Jump(int times, float duration);
    void Shake(float duration, float strength, int vibrato, float randomness, bool snapping, bool fadeout);
    void Blink(float duration, int count);
    void Fade(float alpha, float duration);
    void ChangeAnimationSpeed(Speed speed, const std::string& characterAnimation);

    float GetDistanceX(float target) const;
    float GetDistanceY(float target) const;
    static std::string DecideDirectionX(float distance);
    static std::string DecideDirectionY(float distance);
    static float DecideMoveDuration(float distance, int speed);

    Transform* Body() const;
    Transform* Shadow() const;
    Animator* SimpleAnimation() const {
        Parts();
        return _simpleAnimation.Get();
    }
    // Number of body jumps started since creation (tests and traces).
    int JumpCount() const { return _jumpCount; }

    void Awake() override;
    void OnDisable() override;

protected:
    // Finds the children and sets up the balloons; done once, at creation.
    void InitializeCharacter();

private:
    const Character& Parts() const {
        if (!_initialized)
            const_cast<Character*>(this)->InitializeCharacter();
        return *this;
    }
    Routine Walk(float position, std::string state, Speed moveSpeed, bool alongX);
    Routine JumpRoutine(int times, float duration);
    SpriteRenderer* BodySprite() const;
    SpriteRenderer* ShadowSprite() const;

    Handle<GameObject> _body;
    Handle<GameObject> _shadow;
    Handle<Animator> _simpleAnimation;
    Handle<Blinker> _blinker;
    Handle<qh::OnceEmotions> _onceEmotions;
    RoutineHandle _jump;
    int _jumpCount = 0;
    bool _initialized = false;
};

} // namespace qh
