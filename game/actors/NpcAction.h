#pragma once
#include "engine/core/Component.h"

namespace qh {

// Marks an object as a villager's action point for the scene content; it does nothing itself.
class NpcAction : public Component {};

} // namespace qh
