/*
 * Stops the hero and then runs the zone's reaction when a collider with the hero's body tag
 * touches an active zone.
 */
#include "game/events/ReachingEvent.h"

#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "game/actors/Player.h"
#include "game/core/PlayerManager.h"

namespace qh {

void ReachingEvent::Reach(Collider* other) {
    if (!_isBehavior || !other || !other->CompareTag(Player::TAG))
        return;
    auto* players = PlayerManager::Instance();
    // Without a player manager or hero, the reaction still runs.
    if (Player* hero = players ? players->Player() : nullptr)
        hero->Inactive();
    Trace::Event("reaching_zone", {{"name", gameObject()->name()}});
    _events.Invoke(gameObject());
}

} // namespace qh
