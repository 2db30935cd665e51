/*
 * Moves the main camera, and a UI camera that has no parent, through SetBoth. FixedUpdate follows
 * a target and keeps the view inside the map, while Move and MoveAxis pan with tweens that do not
 * apply that limit. Initialize has to run first: until then the camera handles are empty, Position
 * returns INITIAL_POSITION and pans do nothing.
 */
#include "game/actors/CameraController.h"

#include "engine/content/MapBounds.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"

#include <cmath>

namespace qh {

void CameraController::Initialize() {
    _mainCamera.Reset(Camera::main());
    if (Camera* main = _mainCamera.Get())
        if (GameObject* ui = main->gameObject()->FindChild("UI Camera")) _uiCamera.Reset(ui->GetComponent<Camera>());
}

Vec3 CameraController::Position() const {
    Camera* main = _mainCamera.Get();
    return main ? main->transform().position() : INITIAL_POSITION;
}

void CameraController::SetBoth(Vec3 pos) {
    if (Camera* main = _mainCamera.Get()) main->transform().SetPosition(pos);
    // The UI camera is a child of the main camera in our scene, so it follows by itself unless it
    // was detached.
    if (Camera* ui = _uiCamera.Get(); ui && ui->transform().parent() == nullptr) ui->transform().SetPosition(pos);
}

void CameraController::StartTargetFollowing(GameObject* target) {
    _target.Reset(target);
    _targetPosition = target ? target->transform().position() : Vec3{};
    _isActive = true;
}

void CameraController::DestroyTargetInfo() {
    _isActive = false;
    _targetPosition = {};
    _target.Reset();
}

void CameraController::Reset() {
    // The target goes first, or the next FixedUpdate would pull the camera back to it.
    DestroyTargetInfo();
    SetBoth(INITIAL_POSITION);
}

void CameraController::SetPosition(Vec3 pos) { SetBoth(pos); }

void CameraController::SetPositionInMap(Vec3 pos, const Scene* scene) {
    // Only x and y are limited; the caller's z is passed on.
    Vec2 at = KeptInMap({pos.x, pos.y}, scene);
    SetBoth({at.x, at.y, pos.z});
}

void CameraController::FixedUpdate() {
    GameObject* target = _target.Get();
    if (!_isActive && !target) return;
    if (!target) return;
    _targetPosition = target->transform().position();
    Vec2 at = KeptInMap({_targetPosition.x, _targetPosition.y}, target->scene());
    // The target's own depth is ignored: z stays at the -10 that INITIAL_POSITION also uses.
    SetBoth({at.x, at.y, -10});
}

Vec2 CameraController::KeptInMap(Vec2 centre, const Scene* scene) const {
    // Following stops at the map's edge rather than showing what lies beyond it, and a room
    // smaller than the view sits in its middle.
    Camera* main = _mainCamera.Get();
    const MapBounds* bounds = MapBounds::Find(scene);
    // The limit needs the camera's view size as well as the map, so without either one the centre
    // comes back unchanged.
    if (!main || !bounds)
        return centre;
    return bounds->world.KeepInside(centre, main->HalfExtents(Screen::width(), Screen::height()));
}

void CameraController::Move(GameObject* target, float duration, Ease ease) {
    Camera* main = _mainCamera.Get();
    if (!main || !target) return;
    // The end point is read once, so a target that walks on during the pan is not chased.
    Vec3 end{target->transform().position().x, target->transform().position().y, -10};
    // This raw pointer is good only while the camera's object lives, so the tween is given that
    // object's life token.
    Transform* tr = &main->transform();
    Tweens::Vector([tr] { return tr->position(); }, [this](Vec3 p) { SetBoth(p); }, end, duration)
        ->SetEase(ease)
        .SetTarget(main->gameObject()->LifeToken())
        .OnStart([this] { _isMove = true; })
        .OnComplete([this] { _isMove = false; });
}

Routine CameraController::MoveAxis(float value, int speed, Ease ease, bool alongX) {
    Camera* main = _mainCamera.Get();
    if (!main) co_return;
    float from = alongX ? main->transform().position().x : main->transform().position().y;
    // Speed is in world units per second: from x 100 to 250 at NORMAL (75) takes 2 seconds.
    float duration = DecideMoveDuration(value - from, speed);
    Transform* tr = &main->transform();
    Tweens::Float([tr, alongX] { return alongX ? tr->position().x : tr->position().y; },
                  [this, tr, alongX](float v) {
                      // The position is read afresh and one coordinate replaced, so a MoveX and a
                      // MoveY can run together without undoing each other.
                      Vec3 p = tr->position();
                      (alongX ? p.x : p.y) = v;
                      SetBoth(p);
                  },
                  value, duration)
        ->SetEase(ease)
        .SetTarget(main->gameObject()->LifeToken());
    // The tween runs by itself; waiting the same time lets a caller that awaits this routine go on
    // when the pan is due to end.
    co_await Wait(duration);
}

Routine CameraController::MoveX(float x, int speed, Ease ease) { return MoveAxis(x, speed, ease, true); }
Routine CameraController::MoveY(float y, int speed, Ease ease) { return MoveAxis(y, speed, ease, false); }

} // namespace qh
