#pragma once
#include "game/actors/Character.h"
#include "game/actors/CharacterDirection.h"

#include <string>

namespace qh {

// A villager, animal or cut-scene figure: stands or walks on the spot facing one way until a
// script turns it, and turns towards the hero when he talks to it.
class Npc : public Character {
public:
    // Plays "Walk"/"Idle" + the direction's name and keeps both.
    void ChangeAnimation(CharacterDirection dir, Status status);
    void ChangeStatus(Status status) { _status = status; }
    void ChangeDirection(CharacterDirection dir) { _direction = dir; }
    // Faces the hero with the walk state opposite his facing; keeps nothing. Without a hero
    // nothing changes.
    void ChangeDirectionToPlayer();
    void ChangeDirectionToPlayer(CharacterDirection playerDirection);

    CharacterDirection Direction() const { return _direction; }
    Status GetStatus() const { return _status; }
    static std::string AnimationName(CharacterDirection dir, Status status);

    void Start() override;

private:
    CharacterDirection _direction = CharacterDirection::DOWN;
    Status _status = Status::WALK;
};

} // namespace qh
