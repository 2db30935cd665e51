/*
 * Translates between exit keys and their scene names, positions and directions. The enum value is
 * the array index, so a lookup by key is direct, while the reverse lookup of a scene or position
 * searches from the start. Unknown input gives the first entry in place of an error, except that
 * GetInitialDirectionValue casts without a range check.
 */
#include "game/events/TransitionTables.h"

#include "game/core/SceneName.h"
#include "game/events/CharacterPosition.h"

#include <array>

namespace qh {
namespace {
// Must follow the order of TargetScene, as the key is used as the index.
constexpr std::array<const char*, TransitionTables::kSceneCount> kScenes = {
    SceneName::VILLAGE,       SceneName::CHIEF_HOUSE_1F, SceneName::CHIEF_HOUSE_2F, SceneName::CAVE,
    SceneName::FOREST,        SceneName::LOST_FOREST_1,  SceneName::LOST_FOREST_2,  SceneName::LOST_FOREST_3,
    SceneName::LOST_FOREST_4, SceneName::LOST_FOREST_FINAL};

using CP = CharacterPosition;
// Must follow the order of TargetPosition; the zero vector in front belongs to NOTHING.
constexpr std::array<Vec3, TransitionTables::kPositionCount> kPositions = {
    Vec3{0, 0, 0},          CP::PLAYER_HOUSE_ENTRANCE, CP::OLD_PAIR_HOUSE_ENTRANCE, CP::FAMILY_HOUSE_ENTRANCE,
    CP::WITCH_HOUSE_ENTRANCE, CP::CARPENTER_HOUSE_ENTRANCE, CP::CHIEF_HOUSE_ENTRANCE, CP::CHIEF_HOUSE_1F_STAIR,
    CP::CHIEF_HOUSE_2F_STAIR, CP::BROKEN_HOUSE_ENTRANCE, CP::CAVE_ENTRANCE,         CP::FOREST_ENTRANCE,
    CP::FOREST_EXIT,          CP::LOST_FOREST_ENTRANCE,  CP::LOST_FOREST_UP_ROAD,   CP::LOST_FOREST_DOWN_ROAD,
    CP::LOST_FOREST_RIGHT_ROAD, CP::LOST_FOREST_LEFT_ROAD, CP::CAVE_EXIT,           CP::FIGHTER_HOUSE_ENTRANCE};
} // namespace

// A key outside the table, for example one cast from a bad number, gives the first scene.
std::string TransitionTables::GetTargetSceneValue(TargetScene key) {
    int i = (int)key;
    return i >= 0 && i < kSceneCount ? kScenes[i] : kScenes[0];
}

Vec3 TransitionTables::GetTargetPositionValue(TargetPosition key) {
    int i = (int)key;
    return i >= 0 && i < kPositionCount ? kPositions[i] : kPositions[0];
}

// Relies on CharacterDirection using the same numbers as InitialDirection; renumbering either one
// breaks it.
CharacterDirection TransitionTables::GetInitialDirectionValue(InitialDirection key) {
    return static_cast<CharacterDirection>((int)key);
}

// An unknown name also gives VILLAGE, so the caller cannot tell it from a real match.
TransitionTables::TargetScene TransitionTables::GetTargetSceneKey(const std::string& val) {
    for (int i = 0; i < kSceneCount; ++i)
        if (val == kScenes[i]) return static_cast<TargetScene>(i);
    return TargetScene::VILLAGE;
}

// Compares squared distances: below 1e-10 means closer than 0.00001 units. If two entries hold the
// same position, the lower key is returned.
TransitionTables::TargetPosition TransitionTables::GetTargetPositionKey(Vec3 val) {
    for (int i = 0; i < kPositionCount; ++i) {
        Vec3 d = kPositions[i] - val;
        if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return static_cast<TargetPosition>(i);
    }
    return TargetPosition::NOTHING;
}

TransitionTables::InitialDirection TransitionTables::GetInitialAnimationKey(CharacterDirection val) {
    int i = (int)val;
    return i >= 0 && i <= 3 ? static_cast<InitialDirection>(i) : InitialDirection::DOWN;
}

} // namespace qh
