/*
 * Declares the keys of the exit tables and the lookups in both directions. The enum numbers double
 * as array indexes and as the numbers accepted in map properties, so a new member belongs at the
 * end, with its count and lists extended alongside.
 */
#pragma once
#include "engine/core/Math.h"
#include "game/actors/CharacterDirection.h"

#include <string>

namespace qh {

// The three fixed tables a scene exit names its target by.
struct TransitionTables {
    // Inserting a member in the middle would shift the numbers after it and redirect exits that
    // name their target by number.
    enum class TargetScene {
        VILLAGE = 0, CHIEF_HOUSE_1F, CHIEF_HOUSE_2F, CAVE, FOREST,
        LOST_FOREST_1, LOST_FOREST_2, LOST_FOREST_3, LOST_FOREST_4, LOST_FOREST_FINAL
    };
    enum class TargetPosition {
        NOTHING = 0, PLAYER_HOUSE_ENTRANCE, OLD_PAIR_HOUSE_ENTRANCE, FAMILY_HOUSE_ENTRANCE,
        WITCH_HOUSE_ENTRANCE, CARPENTER_HOUSE_ENTRANCE, CHIEF_HOUSE_ENTRANCE, CHIEF_HOUSE_1F_STAIR,
        CHIEF_HOUSE_2F_STAIR, BROKEN_HOUSE_ENTRANCE, CAVE_ENTRANCE, FOREST_ENTRANCE, FOREST_EXIT,
        LOST_FOREST_ENTRANCE, LOST_FOREST_UP_ROAD, LOST_FOREST_DOWN_ROAD, LOST_FOREST_RIGHT_ROAD,
        LOST_FOREST_LEFT_ROAD, CAVE_EXIT, FIGHTER_HOUSE_ENTRANCE
    };
    // These numbers are cast directly to and from CharacterDirection.
    enum class InitialDirection { DOWN = 0, UP = 1, RIGHT = 2, LEFT = 3 };
    // Sizes of the arrays and limits of the range checks; they are not derived from the enums and
    // must be raised by hand.
    static constexpr int kSceneCount = 10;
    static constexpr int kPositionCount = 20;

    static std::string GetTargetSceneValue(TargetScene key);
    static Vec3 GetTargetPositionValue(TargetPosition key);
    static CharacterDirection GetInitialDirectionValue(InitialDirection key);
    static TargetScene GetTargetSceneKey(const std::string& val);
    static TargetPosition GetTargetPositionKey(Vec3 val);
    static InitialDirection GetInitialAnimationKey(CharacterDirection val);
};

} // namespace qh
