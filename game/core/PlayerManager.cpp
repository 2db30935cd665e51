/*
 * Keeps the current hero behind a handle together with the chosen walking speed, so a speed set
 * while no hero is registered is stored and handed over by the next SetPlayerInfo.
 */
#include "game/core/PlayerManager.h"

#include "game/actors/Player.h"

namespace qh {

PlayerManager::PlayerManager() : _moveSpeed(qh::Player::DEFAULT_MOVE_SPEED) {}

qh::Player* PlayerManager::Player() const { return static_cast<qh::Player*>(_player.Get()); }

void PlayerManager::SetPlayerInfo(qh::Player* player) {
    _player.Reset(player);
    if (player)
        player->ChangeMoveSpeed(_moveSpeed);
}

void PlayerManager::SetMoveSpeed(float speed) {
    _moveSpeed = speed;
    if (qh::Player* hero = Player())
        hero->ChangeMoveSpeed(speed);
}
void PlayerManager::RemovePlayerInfo() { _player.Reset(); }

} // namespace qh
