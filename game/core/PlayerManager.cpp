#include "game/core/PlayerManager.h"

#include "game/actors/Player.h"

namespace qh {

qh::Player* PlayerManager::Player() const { return static_cast<qh::Player*>(_player.Get()); }
void PlayerManager::SetPlayerInfo(qh::Player* player) { _player.Reset(player); }
void PlayerManager::RemovePlayerInfo() { _player.Reset(); }

} // namespace qh
