/*
 * Moves the hero by the controller and keeps facing, animation and hit zone in step. While
 * _isBehavior is set, each fixed step reads the axes, turns them into an angle, picks a side from
 * it, sets the body's velocity and ends in AnimationControll, which plays the state and switches
 * that side's zone on. CalculateDirection switches the old zone off, so it has to run first.
 * Active and Inactive start and stop this loop together with the controller display and the
 * camera's following. BuildTemplate makes the child objects that Awake looks up by name.
 */
#include "game/actors/Player.h"

#include "engine/content/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "game/actors/CameraController.h"
#include "game/actors/CharacterAnimation.h"
#include "game/actors/CharacterBuilder.h"
#include "game/actors/RoopEmotions.h"
#include "game/events/EventManager.h"
#include "game/events/PlayLink.h"

#include <cmath>

namespace qh {
namespace {

constexpr float kRadToDeg = 57.29578f;

const char* DirectionName(CharacterDirection d) {
    switch (d) {
    case CharacterDirection::UP:
        return "Up";
    case CharacterDirection::RIGHT:
        return "Right";
    case CharacterDirection::LEFT:
        return "Left";
    case CharacterDirection::DOWN:
        break;
    }
    return "Down";
}

// The hero's shapes, in world units from its feet: the solid body is its lower half, each hit
// zone sticks out a little beyond the body on its side.
constexpr Vec2 kBodySize{10, 8}, kBodyOffset{0, 4};
// The name is also the child's name under HIT_COLLISIONS, by which Awake finds the zone. Offsets
// are box centres: the body spans x -5 to 5, and the Right zone, centred on 9 and 8 wide, spans 5
// to 13, so it begins where the body ends.
struct HitZone {
    const char* name;
    Vec2 offset, size;
};
constexpr HitZone kHitZones[] = {
    {"Up", {0, 12}, {8, 8}},
    {"Down", {0, -4}, {8, 8}},
    {"Right", {9, 4}, {8, 8}},
    {"Left", {-9, 4}, {8, 8}},
};

} // namespace

void Player::Awake() {
    Character::Awake();
    _rbody.Reset(gameObject()->GetComponent<Rigidbody2D>());
    // Looks up a path such as "HitCollisions/Up". A child that is absent leaves its handle empty,
    // which the later users of the zones check for.
    auto hit = [this](const char* dir) -> Collider* {
        GameObject* go = gameObject()->FindChild(std::string(HIT_COLLISIONS) + "/" + dir);
        return go ? go->GetComponent<Collider>() : nullptr;
    };
    _upHitCollision.Reset(hit("Up"));
    _downHitCollision.Reset(hit("Down"));
    _rightHitCollision.Reset(hit("Right"));
    _leftHitCollision.Reset(hit("Left"));
    // All zones start off; the first AnimationControll switches on the one for the current facing.
    DisableAllHitCollisions();
    if (GameObject* balloons = gameObject()->FindChild(ROOP_EMOTIONS)) {
        _roopEmotions.Reset(balloons->GetComponent<qh::RoopEmotions>());
        if (auto* r = _roopEmotions.Get())
            r->Initialize();
    }
}

bool Player::IsShowingEmotion() const {
    return _roopEmotions && _roopEmotions->IsShow();
}

Collider* Player::HitCollision(CharacterDirection dir) const {
    switch (dir) {
    case CharacterDirection::UP:
        return _upHitCollision.Get();
    case CharacterDirection::RIGHT:
        return _rightHitCollision.Get();
    case CharacterDirection::LEFT:
        return _leftHitCollision.Get();
    case CharacterDirection::DOWN:
        break;
    }
    return _downHitCollision.Get();
}

void Player::FixedUpdate() {
    if (_isBehavior)
        ControlStep();
}

void Player::ControlStep() {
    Vec2 axes = PlayLink::ControllerAxes();
    if (axes.x != 0 || axes.y != 0) {
        _status = Status::WALK;
        // Holds the raw axes, not a place in the world, and keeps the last push after the
        // controller is let go.
        _targetPosition = {axes.x, axes.y, 0};
    } else {
        _status = Status::IDLE;
    }
    if (_status == Status::WALK) {
        // Only the angle of the push counts, not its strength: axes {0.3, 0.3} at speed 175 give a
        // velocity of about {123.7, 123.7}, the same as a full diagonal push.
        float theta = std::atan2(_targetPosition.y, _targetPosition.x);
        CalculateDirection(theta);
        if (auto* rb = _rbody.Get())
            rb->SetVelocity({_moveSpeed * std::cos(theta), _moveSpeed * std::sin(theta)});
    } else {
        // Stop runs AnimationControll itself, so the step ends here.
        Stop();
        return;
    }
    AnimationControll();
}

CharacterDirection Player::DirectionForAngle(float radians) {
    int deg = (int)std::floor(radians * kRadToDeg);
    if (deg < 0)
        deg += 360;
    if (deg < 45)
        return CharacterDirection::RIGHT;
    if (deg < 135)
        return CharacterDirection::UP;
    if (deg < 225)
        return CharacterDirection::LEFT;
    if (deg < 315)
        return CharacterDirection::DOWN;
    return CharacterDirection::RIGHT;
}

// Zones are switched off only when the side changes, so walking straight on does not toggle the
// zone at each step. The new side's zone stays off until AnimationControll runs.
void Player::CalculateDirection(float radians) {
    CharacterDirection next = DirectionForAngle(radians);
    if (next != _direction)
        DisableAllHitCollisions();
    _direction = next;
}

void Player::AnimationControll() {
    std::string state = std::string(_status == Status::WALK ? "Walk" : "Idle") + DirectionName(_direction);
    ChangeAnimation(state);
    if (Collider* zone = HitCollision(_direction); zone && !zone->enabled())
        zone->SetEnabled(true);
}

// The body keeps the last velocity it was given, so it has to be set to zero here. The facing is
// kept, and its hit zone stays on while the hero stands.
void Player::Stop() {
    _status = Status::IDLE;
    if (auto* rb = _rbody.Get())
        rb->SetVelocity({0, 0});
    AnimationControll();
}

void Player::DisableAllHitCollisions() {
    for (Collider* c :
         {_upHitCollision.Get(), _downHitCollision.Get(), _rightHitCollision.Get(), _leftHitCollision.Get()})
        if (c)
            c->SetEnabled(false);
}

void Player::Active() {
    _isBehavior = true;
    if (auto* camera = CameraController::Instance())
        camera->StartTargetFollowing(gameObject());
    PlayLink::ShowController();
    Trace::Event("player_active");
}

// Clearing the flag only keeps later steps from reading the controller; Stop is still needed to
// end the movement already under way.
void Player::Inactive() {
    _isBehavior = false;
    Stop();
    PlayLink::HideController();
    if (auto* camera = CameraController::Instance())
        camera->StopTargetFollowing();
    Trace::Event("player_inactive");
}

void Player::ChangeAnimation(const std::string& stateName) {
    if (Animator* anim = SimpleAnimation())
        anim->Play(stateName);
}

std::string Player::GetAnimationName(CharacterDirection direction) {
    switch (direction) {
    case CharacterDirection::UP:
        return CharacterAnimation::IDLE_UP;
    case CharacterDirection::RIGHT:
        return CharacterAnimation::IDLE_RIGHT;
    case CharacterDirection::LEFT:
        return CharacterAnimation::IDLE_LEFT;
    default:
        return CharacterAnimation::IDLE_DOWN;
    }
}

// Faces along the line from the hero to the event: one lying at {-3, 1} from him is at about 161
// degrees, so he turns LEFT. The status is left alone, so he keeps a walk or idle state as before.
void Player::ChangeDirectionToEvent() {
    auto* events = EventManager::Instance();
    if (!events || !events->NearSearchEvent())
        return;
    Vec3 target = events->NearSearchEventPosition();
    Vec3 self = transform().position();
    CalculateDirection(std::atan2(target.y - self.y, target.x - self.x));
    AnimationControll();
}

void Player::WakeUpCollision() {
    if (auto* rb = _rbody.Get(); rb && rb->IsSleeping())
        rb->WakeUp();
}

void Player::SleepCollision() {
    if (auto* rb = _rbody.Get())
        rb->Sleep();
}

float Player::DecideAnimationSpeed(Speed speed) const {
    switch (speed) {
    case Speed::SLOW:
        return 0.25f;
    case Speed::FAST:
        return 1.25f;
    default:
        return 0.75f;
    }
}

GameObject* Player::BuildTemplate(Scene& scene, GameObject* parent) {
    CharacterBuildOptions options;
    options.roopEmotions = true;
    GameObject* root = CharacterBuilder::BuildTree(scene, "Hero", "Hero", {}, parent, options);
    root->SetTag(TAG);
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    rb->SetFixedRotation(true);
    auto* body = root->AddComponent<BoxCollider2D>();
    body->size = kBodySize;
    body->offset = kBodyOffset;
    body->density = 1.f;
    // Without friction the hero slides along walls when he walks into them at an angle.
    body->friction = 0.f;
    GameObject* hits = scene.CreateObject(HIT_COLLISIONS, root);
    for (const HitZone& z : kHitZones) {
        GameObject* zone = scene.CreateObject(z.name, hits);
        zone->SetTag(HIT_TAG);
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = z.size;
        box->offset = z.offset;
        // A density of zero keeps the zones from adding to the mass, which comes from the body box
        // alone.
        box->density = 0.f;
    }
    // Added last, so that the zones and balloons are in place when Awake looks for them.
    root->AddComponent<Player>();
    return root;
}

void Player::RegisterTemplate() {
    Templates::Register(TEMPLATE_PATH,
                        [](Scene& scene, GameObject* parent) { return BuildTemplate(scene, parent); });
}

} // namespace qh
