#pragma once
#include "game/actors/Character.h"

namespace qh {

// The hero figure of the opening, the endings and the final battle, moved by scripts only.
class Hero : public Character {};

} // namespace qh
