/*
 * Collects the hero's start positions as compile-time constants, so scene code can refer to a
 * place by name instead of repeating coordinates. Each value stands on its own, even where several
 * are equal, and z is 0 throughout.
 */
#pragma once
#include "engine/core/Math.h"

namespace qh {

// Every fixed place the hero is put at when a scene starts.
struct CharacterPosition {
    static constexpr Vec3 OPENING_0_INIT{1500, -274, 0};
    static constexpr Vec3 OPENING_1_INIT{1500, -100, 0};
    static constexpr Vec3 VILLAGE_INIT{1040, 178.5f, 0};
    // Equal to VILLAGE_INIT but written out separately, so moving one leaves the other where it
    // is.
    static constexpr Vec3 VILLAGE_REVIVAL{1040, 178.5f, 0};
    static constexpr Vec3 PLAYER_HOUSE_INIT{-16, 6.5f, 0};
    static constexpr Vec3 PLAYER_HOUSE_ENTRANCE{305, -166, 0};
    // Eight of the _EXIT places share (-16, -190); BROKEN_HOUSE_EXIT and FOREST_EXIT differ, so
    // don't fold them all into one constant.
    static constexpr Vec3 PLAYER_HOUSE_EXIT{-16, -190, 0};
    static constexpr Vec3 FIGHTER_HOUSE_ENTRANCE{559, -166, 0};
    static constexpr Vec3 FIGHTER_HOUSE_EXIT{-16, -190, 0};
    static constexpr Vec3 OLD_PAIR_HOUSE_ENTRANCE{-48, -68, 0};
    static constexpr Vec3 OLD_PAIR_HOUSE_EXIT{-16, -190, 0};
    static constexpr Vec3 FAMILY_HOUSE_ENTRANCE{816.5f, 59, 0};
    static constexpr Vec3 FAMILY_HOUSE_EXIT{-16, -190, 0};
    static constexpr Vec3 WITCH_HOUSE_ENTRANCE{-239.5f, -100, 0};
    static constexpr Vec3 WITCH_HOUSE_EXIT{-16, -190, 0};
    static constexpr Vec3 CARPENTER_HOUSE_ENTRANCE{-271.5f, 348, 0};
    static constexpr Vec3 CARPENTER_HOUSE_EXIT{-16, -190, 0};
    static constexpr Vec3 CHIEF_HOUSE_ENTRANCE{400, 155, 0};
    static constexpr Vec3 CHIEF_HOUSE_EXIT{-16, -190, 0};
    static constexpr Vec3 CHIEF_HOUSE_1F_STAIR{-152, 100, 0};
    static constexpr Vec3 CHIEF_HOUSE_2F_STAIR{7, -190, 0};
    static constexpr Vec3 BROKEN_HOUSE_ENTRANCE{800, 670, 0};
    static constexpr Vec3 BROKEN_HOUSE_EXIT{0, 121.5f, 0};
    static constexpr Vec3 CAVE_ENTRANCE{1105, 480, 0};
    static constexpr Vec3 CAVE_EXIT{-16, -190, 0};
    static constexpr Vec3 FOREST_ENTRANCE{128, 745, 0};
    static constexpr Vec3 FOREST_EXIT{-16, -250, 0};
    static constexpr Vec3 LOST_FOREST_ENTRANCE{128, 500, 0};
    // The right and left places mirror each other at x = 200 and -200 with the same y, while up
    // and down share x = 0 and lie 400 apart, at y = 100 and -300.
    static constexpr Vec3 LOST_FOREST_UP_ROAD{0, 100, 0};
    static constexpr Vec3 LOST_FOREST_DOWN_ROAD{0, -300, 0};
    static constexpr Vec3 LOST_FOREST_RIGHT_ROAD{200, -90, 0};
    static constexpr Vec3 LOST_FOREST_LEFT_ROAD{-200, -90, 0};
    static constexpr Vec3 LOST_FOREST_FINAL{1500, -200, 0};
    static constexpr Vec3 ENDING_0_INIT{1500, 0, 0};
    static constexpr Vec3 ENDING_1_INIT{1500, 0, 0};
};

} // namespace qh
