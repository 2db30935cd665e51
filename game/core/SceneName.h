/*
 * Gives each scene its name as a compile-time string, plus one array of them all for code that has
 * to walk through them. The constants are plain char pointers, so compare them by content, for
 * example through std::string or std::string_view; == between two pointers compares addresses.
 */
#pragma once
#include <array>
#include <string_view>

namespace qh {

struct SceneName {
    static constexpr const char* MASTER = "Master";
    static constexpr const char* UI = "UI";
    static constexpr const char* TALK = "Talk";
    static constexpr const char* TITLE = "Title";
    static constexpr const char* OPENING_0 = "Opening_0";
    static constexpr const char* OPENING_1 = "Opening_1";
    static constexpr const char* VILLAGE = "Village";
    static constexpr const char* PLAYER_HOUSE = "PlayerHouse";
    static constexpr const char* FIGHTER_HOUSE = "FighterHouse";
    static constexpr const char* OLD_PAIR_HOUSE = "OldPairHouse";
    static constexpr const char* FAMILY_HOUSE = "FamilyHouse";
    static constexpr const char* WITCH_HOUSE = "WitchHouse";
    static constexpr const char* CARPENTER_HOUSE = "CarpenterHouse";
    static constexpr const char* CHIEF_HOUSE_1F = "ChiefHouse_1F";
    static constexpr const char* CHIEF_HOUSE_2F = "ChiefHouse_2F";
    static constexpr const char* BROKEN_HOUSE = "BrokenHouse";
    static constexpr const char* CAVE = "Cave";
    static constexpr const char* FOREST = "Forest";
    static constexpr const char* LOST_FOREST_1 = "LostForest_1";
    static constexpr const char* LOST_FOREST_2 = "LostForest_2";
    static constexpr const char* LOST_FOREST_3 = "LostForest_3";
    static constexpr const char* LOST_FOREST_4 = "LostForest_4";
    // Written without an underscore, unlike the four numbered forest scenes, so the name can't be
    // built from a common "LostForest_" prefix.
    static constexpr const char* LOST_FOREST_FINAL = "LostForestFinal";
    static constexpr const char* ENDING_0 = "Ending_0";
    static constexpr const char* ENDING_1 = "Ending_1";

    // A new constant has to be added here by hand and the size raised with it: too small a size
    // fails to compile, too large a one leaves null pointers at the end.
    static constexpr std::array<const char*, 25> All = {
        MASTER, UI, TALK, TITLE, OPENING_0, OPENING_1, VILLAGE, PLAYER_HOUSE, FIGHTER_HOUSE,
        OLD_PAIR_HOUSE, FAMILY_HOUSE, WITCH_HOUSE, CARPENTER_HOUSE, CHIEF_HOUSE_1F, CHIEF_HOUSE_2F,
        BROKEN_HOUSE, CAVE, FOREST, LOST_FOREST_1, LOST_FOREST_2, LOST_FOREST_3, LOST_FOREST_4,
        LOST_FOREST_FINAL, ENDING_0, ENDING_1};
};

} // namespace qh
