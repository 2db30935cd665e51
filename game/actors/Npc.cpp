/*
 * Turns a facing and a status into an animator state name and plays it. ChangeAnimation stores the
 * pair and plays at once; the header's setters only store, so what they set before Start is what
 * Start plays. Turning to the hero plays a state without touching the stored pair, so Direction()
 * still gives the old facing.
 */
#include "game/actors/Npc.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Animator.h"
#include "game/actors/CharacterAnimation.h"
#include "game/actors/Player.h"
#include "game/core/PlayerManager.h"

namespace qh {

std::string Npc::AnimationName(CharacterDirection dir, Status status) {
    std::string s = status == Status::WALK ? "Walk" : "Idle";
    switch (dir) {
    case CharacterDirection::UP:
        return s + "Up";
    case CharacterDirection::RIGHT:
        return s + "Right";
    case CharacterDirection::LEFT:
        return s + "Left";
    case CharacterDirection::DOWN:
        break;
    }
    return s + "Down";
}

void Npc::Start() {
    ChangeAnimation(_direction, _status);
}

void Npc::ChangeAnimation(CharacterDirection dir, Status status) {
    _direction = dir;
    _status = status;
    if (Animator* anim = SimpleAnimation())
        anim->Play(AnimationName(dir, status));
}

void Npc::ChangeDirectionToPlayer() {
    qh::Player* player = nullptr;
    if (PlayerManager* pm = PlayerManager::InstanceOrNull())
        player = pm->Player();
    // A hero not handed to the manager yet is still found in the loaded scenes.
    if (!player && SceneManager::Current())
        player = SceneManager::Current()->FindObjectOfType<qh::Player>();
    if (player)
        ChangeDirectionToPlayer(player->Direction());
}

// The answer mirrors the hero's facing and looks at no positions: a hero facing RIGHT gets
// WALK_LEFT. The two therefore face each other only when he is already looking this way.
void Npc::ChangeDirectionToPlayer(CharacterDirection playerDirection) {
    const char* state = CharacterAnimation::WALK_UP;
    switch (playerDirection) {
    case CharacterDirection::DOWN:
        state = CharacterAnimation::WALK_UP;
        break;
    case CharacterDirection::UP:
        state = CharacterAnimation::WALK_DOWN;
        break;
    case CharacterDirection::RIGHT:
        state = CharacterAnimation::WALK_LEFT;
        break;
    case CharacterDirection::LEFT:
        state = CharacterAnimation::WALK_RIGHT;
        break;
    }
    if (Animator* anim = SimpleAnimation())
        anim->Play(state);
}

} // namespace qh
