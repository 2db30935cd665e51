#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/actors/Character.h"
#include "game/actors/CharacterDirection.h"

#include <string>

namespace qh {

class Collider;
class GameObject;
class RoopEmotions;
class Rigidbody2D;
class Scene;

// The hero under the player's control. While active it walks at one constant speed in the exact
// direction of the controller, faces one of four ways and keeps only the hit zone of that side
// switched on, so search zones notice it only when it faces them. Scripts drive it while inactive.
class Player : public Character {
public:
    static constexpr const char* ROOP_EMOTIONS = "RoopEmotions";
    static constexpr const char* TAG = "Player";
    static constexpr const char* HIT_TAG = "PlayerHit";
    static constexpr const char* HIT_COLLISIONS = "HitCollisions";
    static constexpr float DEFAULT_MOVE_SPEED = 175.f;
    // PlayerManager hands this path out as the hero's template.
    static constexpr const char* TEMPLATE_PATH = "Templates/Characters/Hero";

    CharacterDirection Direction() const { return _direction; }
    qh::RoopEmotions* RoopEmotions() const { return _roopEmotions.Get(); }
    bool IsBehavior() const { return _isBehavior; }
    bool WasActivateAfterEvent() const { return _wasActivateAfterEvent; }
    bool IsShowingEmotion() const;
    Status GetStatus() const { return _status; }
    float MoveSpeed() const { return _moveSpeed; }
    Vec3 TargetPosition() const { return _targetPosition; }
    Rigidbody2D* Body2D() const { return _rbody.Get(); }
    Collider* HitCollision(CharacterDirection dir) const;

    void Active();
    void Inactive();
    void ChangeDirection(CharacterDirection direction) { _direction = direction; }
    void ChangeAnimation(const std::string& stateName);
    static std::string GetAnimationName(CharacterDirection direction);
    void ChangeStatus(Status status) { _status = status; }
    void ChangeDirectionToEvent();
    void SetWasActivateAfterEvent(bool value) { _wasActivateAfterEvent = value; }
    void WakeUpCollision();
    void SleepCollision();
    void ChangeMoveSpeed(float speed) { _moveSpeed = speed; }
    float DecideAnimationSpeed(Speed speed) const override;

    // Facing for an angle in radians: [0°, 45°) right, [45°, 135°) up, [135°, 225°) left,
    // [225°, 315°) down, the rest right; whole degrees, rounded down.
    static CharacterDirection DirectionForAngle(float radians);

    // The hero's template: sprite tree, dynamic body tagged "Player", the four hit zones tagged
    // "PlayerHit" and the looping balloon. Registered under PlayerManager's template path.
    static GameObject* BuildTemplate(Scene& scene, GameObject* parent);
    static void RegisterTemplate();

    void Awake() override;
    void FixedUpdate() override;

private:
    void ControlStep();
    void CalculateDirection(float radians);
    void AnimationControll();
    void Stop();
    void DisableAllHitCollisions();

    Status _status = Status::IDLE;
    CharacterDirection _direction = CharacterDirection::DOWN;
    Handle<qh::RoopEmotions> _roopEmotions;
    Vec3 _targetPosition{};
    Handle<Rigidbody2D> _rbody;
    Handle<Collider> _upHitCollision, _downHitCollision, _rightHitCollision, _leftHitCollision;
    float _moveSpeed = DEFAULT_MOVE_SPEED;
    bool _isBehavior = false;
    bool _wasActivateAfterEvent = false;
};

} // namespace qh
