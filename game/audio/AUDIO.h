/*
 * Gives code one checked spelling for each music and effect clip: a mistyped constant fails to
 * compile, whereas a mistyped string would only show when the clip is looked up. Each constant is
 * its prefix followed by the clip name in capitals, and the two arrays at the end list the same
 * constants for code that has to walk through all of them. Adding, renaming or removing a clip
 * therefore touches the constant, its array and the array's size, as well as the file itself.
 */
#pragma once
#include <array>

// Clip names: the file name without extension below "Audio/BGM" or "Audio/SE". Scene content
// names clips the same way, so a value here must match a file that the sound generator writes.
struct AUDIO {
    // Music names are written in mixed case without underscores, unlike the effects below. Keep
    // the capitals exactly, since a file system may tell "Cave" from "cave". BGM_CAVE, for
    // example, stands for the file Cave below "Audio/BGM".
    static constexpr const char* BGM_BOSSBATTLE = "BossBattle";
    static constexpr const char* BGM_CAVE = "Cave";
    static constexpr const char* BGM_COUNTRY = "Country";
    // The spelling belongs to the file name; changing it here alone would break the match with the
    // file and with scene content.
    static constexpr const char* BGM_MYSTYVALLEY = "MystyValley";
    static constexpr const char* BGM_VILLAGE = "Village";

    // Effect names are lower case with underscores and fall into two groups by their first word,
    // "effect" and "system". Both groups are in alphabetical order, and ALL_SE follows the same
    // order, which makes a missing entry easy to spot.
    static constexpr const char* SE_EFFECT_ASSASSINATION = "effect_assassination";
    // Pairs with the name without a number; there is no "_0" here, so a name built from an index
    // would miss the first of the two.
    static constexpr const char* SE_EFFECT_ASSASSINATION_1 = "effect_assassination_1";
    static constexpr const char* SE_EFFECT_ATTACK = "effect_attack";
    static constexpr const char* SE_EFFECT_BAD_SMELL = "effect_bad_smell";
    static constexpr const char* SE_EFFECT_BLOCK = "effect_block";
    static constexpr const char* SE_EFFECT_CHICKEN = "effect_chicken";
    static constexpr const char* SE_EFFECT_CURSE = "effect_curse";
    static constexpr const char* SE_EFFECT_FALL_GRAVE = "effect_fall_grave";
    static constexpr const char* SE_EFFECT_FIRE = "effect_fire";
    static constexpr const char* SE_EFFECT_FIRE_EXPLOSION = "effect_fire_explosion";
    static constexpr const char* SE_EFFECT_FISHING = "effect_fishing";
    static constexpr const char* SE_EFFECT_HAMMER = "effect_hammer";
    static constexpr const char* SE_EFFECT_MAGIC_ROCK = "effect_magic_rock";
    static constexpr const char* SE_EFFECT_MAGIC_THUNDER = "effect_magic_thunder";
    // Numbered without gaps from 0, so appending an index from 0 to 2 to "effect_nail_" gives a
    // listed clip, while 3 doesn't.
    static constexpr const char* SE_EFFECT_NAIL_0 = "effect_nail_0";
    static constexpr const char* SE_EFFECT_NAIL_1 = "effect_nail_1";
    static constexpr const char* SE_EFFECT_NAIL_2 = "effect_nail_2";
    static constexpr const char* SE_EFFECT_PUNCH = "effect_punch";
    static constexpr const char* SE_EFFECT_SCIENCE = "effect_science";
    static constexpr const char* SE_EFFECT_SLASH = "effect_slash";
    static constexpr const char* SE_EFFECT_SPECIAL_ATTACK = "effect_special_attack";
    // Also counted from 0, but with two entries: the valid indexes are 0 and 1.
    static constexpr const char* SE_EFFECT_UNCURSE_0 = "effect_uncurse_0";
    static constexpr const char* SE_EFFECT_UNCURSE_1 = "effect_uncurse_1";
    static constexpr const char* SE_SYSTEM_BAD = "system_bad";
    // Here the digit follows the word directly, without the underscore used in "effect_nail_0". A
    // name put together at run time must respect that, as must the matching pair for opening.
    static constexpr const char* SE_SYSTEM_CLOSE_WOOD_DOOR0 = "system_close_wood_door0";
    static constexpr const char* SE_SYSTEM_CLOSE_WOOD_DOOR1 = "system_close_wood_door1";
    static constexpr const char* SE_SYSTEM_FANFARE = "system_fanfare";
    static constexpr const char* SE_SYSTEM_GAMEOVER = "system_gameover";
    // As with the music above, the unusual spelling is part of the clip name and has to stay the
    // same everywhere.
    static constexpr const char* SE_SYSTEM_HP_GUAGE = "system_hp_guage";
    static constexpr const char* SE_SYSTEM_INSERT_KEY = "system_insert_key";
    static constexpr const char* SE_SYSTEM_ITEM_GET = "system_item_get";
    static constexpr const char* SE_SYSTEM_LOGO = "system_logo";
    // A clip of its own beside the two wood door ones; the list has no closing counterpart to it.
    static constexpr const char* SE_SYSTEM_OPEN_DOOR = "system_open_door";
    static constexpr const char* SE_SYSTEM_OPEN_WOOD_DOOR0 = "system_open_wood_door0";
    static constexpr const char* SE_SYSTEM_OPEN_WOOD_DOOR1 = "system_open_wood_door1";
    static constexpr const char* SE_SYSTEM_PI_HIGH = "system_pi_high";
    static constexpr const char* SE_SYSTEM_PI_LOW = "system_pi_low";
    static constexpr const char* SE_SYSTEM_STAIR = "system_stair";
    static constexpr const char* SE_SYSTEM_START = "system_start";
    static constexpr const char* SE_SYSTEM_SWITCH = "system_switch";
    static constexpr const char* SE_SYSTEM_UNLOCK = "system_unlock";

    // Every music and every effect above, for the generator and the checks that each one exists.
    static constexpr std::array<const char*, 5> ALL_BGM{BGM_BOSSBATTLE, BGM_CAVE, BGM_COUNTRY,
                                                        BGM_MYSTYVALLEY, BGM_VILLAGE};
    // The size is written out and has to grow with the list: 23 "effect" and 18 "system" names
    // make 41. One entry too many fails to compile, but a size larger than the list compiles and
    // fills the rest with null pointers, which a loop over the array would then pass on as names.
    // The entries are plain C strings, so compare them by content, not with ==, which compares
    // addresses.
    static constexpr std::array<const char*, 41> ALL_SE{SE_EFFECT_ASSASSINATION,
                                                        SE_EFFECT_ASSASSINATION_1,
                                                        SE_EFFECT_ATTACK,
                                                        SE_EFFECT_BAD_SMELL,
                                                        SE_EFFECT_BLOCK,
                                                        SE_EFFECT_CHICKEN,
                                                        SE_EFFECT_CURSE,
                                                        SE_EFFECT_FALL_GRAVE,
                                                        SE_EFFECT_FIRE,
                                                        SE_EFFECT_FIRE_EXPLOSION,
                                                        SE_EFFECT_FISHING,
                                                        SE_EFFECT_HAMMER,
                                                        SE_EFFECT_MAGIC_ROCK,
                                                        SE_EFFECT_MAGIC_THUNDER,
                                                        SE_EFFECT_NAIL_0,
                                                        SE_EFFECT_NAIL_1,
                                                        SE_EFFECT_NAIL_2,
                                                        SE_EFFECT_PUNCH,
                                                        SE_EFFECT_SCIENCE,
                                                        SE_EFFECT_SLASH,
                                                        SE_EFFECT_SPECIAL_ATTACK,
                                                        SE_EFFECT_UNCURSE_0,
                                                        SE_EFFECT_UNCURSE_1,
                                                        SE_SYSTEM_BAD,
                                                        SE_SYSTEM_CLOSE_WOOD_DOOR0,
                                                        SE_SYSTEM_CLOSE_WOOD_DOOR1,
                                                        SE_SYSTEM_FANFARE,
                                                        SE_SYSTEM_GAMEOVER,
                                                        SE_SYSTEM_HP_GUAGE,
                                                        SE_SYSTEM_INSERT_KEY,
                                                        SE_SYSTEM_ITEM_GET,
                                                        SE_SYSTEM_LOGO,
                                                        SE_SYSTEM_OPEN_DOOR,
                                                        SE_SYSTEM_OPEN_WOOD_DOOR0,
                                                        SE_SYSTEM_OPEN_WOOD_DOOR1,
                                                        SE_SYSTEM_PI_HIGH,
                                                        SE_SYSTEM_PI_LOW,
                                                        SE_SYSTEM_STAIR,
                                                        SE_SYSTEM_START,
                                                        SE_SYSTEM_SWITCH,
                                                        SE_SYSTEM_UNLOCK};
};
