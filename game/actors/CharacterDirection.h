/*
 * The four facings that Crowd and the gallery give their villagers.
 */
#pragma once

namespace qh {

enum class CharacterDirection { DOWN = 0, UP = 1, RIGHT = 2, LEFT = 3 };

} // namespace qh
