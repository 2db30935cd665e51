#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/core/SingletonBehaviour.h"

namespace qh {

class Camera;
class Scene;

// Keeps the main camera and the UI camera centred on the followed object, as far as the map of
// its scene reaches, and pans them for cut-scenes.
class CameraController : public SingletonBehaviour<CameraController> {
public:
    struct Speed {
        static constexpr int SLOW = 25, RELAXED = 50, NORMAL = 75, FAST = 125, VERY_FAST = 175;
    };
    static constexpr Vec3 INITIAL_POSITION{0, 0, -10};

    void Initialize();
    void StartTargetFollowing(GameObject* target);
    void StopTargetFollowing() { _isActive = false; }
    void DestroyTargetInfo();
    void Reset();
    void SetPosition(Vec3 pos);
    // As SetPosition, with the view kept inside the map of `scene` the way following keeps it.
    void SetPositionInMap(Vec3 pos, const Scene* scene);
    // The view centre nearest to `centre` whose view stays inside the map of `scene` (unchanged for
    // a scene not built from a map).
    Vec2 KeptInMap(Vec2 centre, const Scene* scene) const;
    void Move(GameObject* target, float duration, Ease ease);
    Routine MoveX(float x, int speed, Ease ease = Ease::Linear);
    Routine MoveY(float y, int speed, Ease ease = Ease::Linear);
    float GetDistanceX(float target) const { return target - Position().x; }
    float GetDistanceY(float target) const { return target - Position().y; }
    // A speed of zero or less would never arrive: such a move is done at once.
    static float DecideMoveDuration(float distance, int speed) {
        return speed > 0 ? std::abs(distance) / (float)speed : 0.f;
    }

    bool IsActive() const { return _isActive; }
    bool IsMove() const { return _isMove; }
    Vec3 Position() const;
    GameObject* Target() const { return _target.Get(); }

    void FixedUpdate() override;

private:
    Routine MoveAxis(float value, int speed, Ease ease, bool alongX);
    void SetBoth(Vec3 pos);

    Handle<GameObject> _target;
    Handle<Camera> _mainCamera;
    Handle<Camera> _uiCamera;
    Vec3 _targetPosition{};
    bool _isActive = false;
    bool _isMove = false;
};

} // namespace qh
