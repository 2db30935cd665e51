/*
 * Turns an exit's map properties into a scene switch. Configure parses the properties into the
 * fields, and a touch by the player's hit zone later makes Leave use them. Leave prepares the
 * player's arrival and queues the sounds before it starts the fade, since the fade is what sets
 * those queued actions off. The parsers share one routine that accepts a number or a member name.
 */
#include "game/events/TransitionEvent.h"

#include "engine/content/MapProperties.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "game/actors/Player.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundStep.h"
#include "game/core/GameManager.h"
#include "game/core/OnceAction.h"
#include "game/core/PlayerManager.h"
#include "game/core/TransitionManager.h"

#include <array>
#include <cstdlib>

namespace qh {
namespace {

// Parse returns an index into this list, which is cast straight to TargetScene, so the order must
// be that of the enum. A list shorter than the count would still compile and leave null entries.
constexpr std::array<const char*, TransitionTables::kSceneCount> kSceneMembers = {
    "VILLAGE",       "CHIEF_HOUSE_1F", "CHIEF_HOUSE_2F", "CAVE",          "FOREST",
    "LOST_FOREST_1", "LOST_FOREST_2",  "LOST_FOREST_3",  "LOST_FOREST_4", "LOST_FOREST_FINAL"};
// Same order as TargetPosition: NOTHING is 0, CAVE_EXIT is 18.
constexpr std::array<const char*, TransitionTables::kPositionCount> kPositionMembers = {
    "NOTHING",
    "PLAYER_HOUSE_ENTRANCE",
    "OLD_PAIR_HOUSE_ENTRANCE",
    "FAMILY_HOUSE_ENTRANCE",
    "WITCH_HOUSE_ENTRANCE",
    "CARPENTER_HOUSE_ENTRANCE",
    "CHIEF_HOUSE_ENTRANCE",
    "CHIEF_HOUSE_1F_STAIR",
    "CHIEF_HOUSE_2F_STAIR",
    "BROKEN_HOUSE_ENTRANCE",
    "CAVE_ENTRANCE",
    "FOREST_ENTRANCE",
    "FOREST_EXIT",
    "LOST_FOREST_ENTRANCE",
    "LOST_FOREST_UP_ROAD",
    "LOST_FOREST_DOWN_ROAD",
    "LOST_FOREST_RIGHT_ROAD",
    "LOST_FOREST_LEFT_ROAD",
    "CAVE_EXIT",
    "FIGHTER_HOUSE_ENTRANCE"};
// Same order as InitialDirection.
constexpr std::array<const char*, 4> kDirectionMembers = {"DOWN", "UP", "RIGHT", "LEFT"};

// Gives the index of a member, or none. With the scene names, "6" and "LOST_FOREST_2" both give 6.
template <size_t N>
std::optional<int> Parse(const std::string& text, const std::array<const char*, N>& names) {
    // strtol would read an empty text as 0 and so pick the first member.
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    // Counts as a number only if it was read to the end. A number out of range, such as "12" for a
    // scene, is refused without trying the names.
    if (end && *end == '\0') {
        if (n >= 0 && n < (long)N)
            return (int)n;
        return std::nullopt;
    }
    // Names must match exactly, including upper case.
    for (size_t i = 0; i < N; ++i)
        if (text == names[i])
            return (int)i;
    return std::nullopt;
}

} // namespace

// The cast cannot leave the enum, because Parse only returns indexes within the name list.
std::optional<TransitionEvent::TargetScene> TransitionEvent::ParseTargetScene(const std::string& text) {
    auto i = Parse(text, kSceneMembers);
    return i ? std::optional<TargetScene>((TargetScene)*i) : std::nullopt;
}

std::optional<TransitionEvent::TargetPosition> TransitionEvent::ParseTargetPosition(const std::string& text) {
    auto i = Parse(text, kPositionMembers);
    return i ? std::optional<TargetPosition>((TargetPosition)*i) : std::nullopt;
}

std::optional<TransitionEvent::InitialDirection>
TransitionEvent::ParseInitialDirection(const std::string& text) {
    auto i = Parse(text, kDirectionMembers);
    return i ? std::optional<InitialDirection>((InitialDirection)*i) : std::nullopt;
}

// A value that cannot be parsed leaves its field as it was and adds a note, so the exit stays
// usable with its defaults. Several notes are joined with "; ".
std::string TransitionEvent::Configure(const MapProperties& props) {
    std::string problems;
    auto note = [&problems](const std::string& p) { problems += (problems.empty() ? "" : "; ") + p; };
    // Read first, because a missing targetScene is a problem only when no scene name is given
    // either.
    _targetSceneName = props.GetString("targetSceneName");
    if (props.Has("targetScene")) {
        std::string v = props.GetString("targetScene");
        if (auto s = ParseTargetScene(v))
            _targetScene = *s;
        else
            note("targetScene '" + v + "' is no exit target");
    } else if (_targetSceneName.empty()) {
        note("no targetScene");
    }
    // Leaving out the position or the direction is no problem; the field then keeps its value.
    if (props.Has("targetPosition")) {
        std::string v = props.GetString("targetPosition");
        if (auto p = ParseTargetPosition(v))
            _targetPosition = *p;
        else
            note("targetPosition '" + v + "' is no exit position");
    }
    if (props.Has("initialDirection")) {
        std::string v = props.GetString("initialDirection");
        if (auto d = ParseInitialDirection(v))
            _initialDirection = *d;
        else
            note("initialDirection '" + v + "' is no direction");
    }
    _seBeforeTransition = props.GetString("seBefore");
    _seAfterTransition = props.GetString("seAfter");
    _isFadeOutBgm = props.GetBool("fadeOutBgm");
    return problems;
}

// A scene given by name wins over the table, even when targetScene was set too.
std::string TransitionEvent::TargetSceneName() const {
    return _targetSceneName.empty() ? GetTargetSceneValue(_targetScene) : _targetSceneName;
}

// Colliders without the player's hit tag are ignored, so other bodies can cross the exit without
// leaving the scene.
void TransitionEvent::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag(Player::HIT_TAG))
        return;
    Leave();
}

void TransitionEvent::Leave() {
    auto* transition = TransitionManager::Instance();
    // One switch at a time: a second exit touched behind the cover changes nothing.
    if (!transition || transition->IsFade())
        return;
    std::string scene = TargetSceneName();
    Trace::Event("exit", {{"name", gameObject()->name()}, {"target", scene}});
    // The game and player managers are optional here: the switch goes ahead without them.
    if (auto* game = GameManager::Instance())
        game->PreTransition();
    if (auto* players = PlayerManager::Instance()) {
        // NOTHING is handed on like any other key and stands for the position (0, 0, 0).
        players->SetInitialPosition(GetTargetPositionValue(_targetPosition));
        players->SetInitialDirection(GetInitialDirectionValue(_initialDirection));
    }
    // Queued before the fade is started, so that they are there when it begins. The "before" sound
    // goes with the start of the fade in, the "after" sound with the start of the fade out.
    AppendOnce(transition->FadeInStartedOnceAction, SoundStep(_seBeforeTransition));
    AppendOnce(transition->FadeOutStartedOnceAction, SoundStep(_seAfterTransition));
    if (_isFadeOutBgm)
        if (auto* audio = AudioManager::Instance())
            audio->StopBGM(1);
    // Comes last, when the arrival, the sounds and the music are already dealt with.
    transition->FadeTransitionAsync(scene, TransitionManager::DEFAULT_DURATION,
                                    TransitionManager::DEFAULT_INTERVAL);
}

} // namespace qh
