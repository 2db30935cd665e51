#pragma once
#include "engine/core/Math.h"
#include "game/actors/CharacterDirection.h"
#include "game/core/SingletonBehaviour.h"

#include <string>

namespace qh {

class Player;

// Holds the hero's template and what one scene hands the next: where the hero starts and facing where.
class PlayerManager : public SingletonBehaviour<PlayerManager> {
public:
    PlayerManager();
    std::string PlayerTemplate = "Templates/Characters/Hero";

    qh::Player* Player() const;
    Vec3 InitialPosition() const { return _initialPosition; }
    CharacterDirection InitialDirection() const { return _initialDirection; }
    const std::string& GetPlayerTemplate() const { return PlayerTemplate; }
    void SetPlayerInfo(qh::Player* player);
    void RemovePlayerInfo();
    void SetInitialPosition(Vec3 pos) { _initialPosition = pos; }
    void SetInitialDirection(CharacterDirection direction) { _initialDirection = direction; }
    // The walking speed chosen in the settings: given to the hero now and to every hero a scene
    // makes later (each scene makes its own).
    void SetMoveSpeed(float speed);
    float MoveSpeed() const { return _moveSpeed; }

private:
    Handle<Component> _player;
    Vec3 _initialPosition{};
    CharacterDirection _initialDirection = CharacterDirection::DOWN;
    float _moveSpeed;
};

} // namespace qh
