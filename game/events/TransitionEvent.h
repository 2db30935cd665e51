#pragma once
#include "engine/core/Component.h"
#include "game/events/TransitionTables.h"

#include <optional>
#include <string>

namespace qh {

class MapProperties;

// A door, stair or path out of the scene: when the hero's facing hit zone walks into it, the hero
// is handed to the target scene at a fixed position and facing, behind a covered screen.
class TransitionEvent : public Component {
public:
    using TargetScene = TransitionTables::TargetScene;
    using TargetPosition = TransitionTables::TargetPosition;
    using InitialDirection = TransitionTables::InitialDirection;

    TargetScene _targetScene = TargetScene::VILLAGE;
    TargetPosition _targetPosition = TargetPosition::NOTHING;
    InitialDirection _initialDirection = InitialDirection::DOWN;
    std::string _seBeforeTransition; // clip names; empty: silent
    std::string _seAfterTransition;
    bool _isFadeOutBgm = false;
    // A scene outside the exit table (test places); empty: the table's scene.
    std::string _targetSceneName;

    static std::string GetTargetSceneValue(TargetScene key) {
        return TransitionTables::GetTargetSceneValue(key);
    }
    static Vec3 GetTargetPositionValue(TargetPosition key) {
        return TransitionTables::GetTargetPositionValue(key);
    }
    static CharacterDirection GetInitialDirectionValue(InitialDirection key) {
        return TransitionTables::GetInitialDirectionValue(key);
    }
    static TargetScene GetTargetSceneKey(const std::string& val) {
        return TransitionTables::GetTargetSceneKey(val);
    }
    static TargetPosition GetTargetPositionKey(Vec3 val) {
        return TransitionTables::GetTargetPositionKey(val);
    }
    static InitialDirection GetInitialAnimationKey(CharacterDirection val) {
        return TransitionTables::GetInitialAnimationKey(val);
    }

    // The member of an exit property, by number or by member name ("LOST_FOREST_2"); none when
    // the text is neither.
    static std::optional<TargetScene> ParseTargetScene(const std::string& text);
    static std::optional<TargetPosition> ParseTargetPosition(const std::string& text);
    static std::optional<InitialDirection> ParseInitialDirection(const std::string& text);
    // Reads targetScene, targetPosition, initialDirection, seBefore, seAfter, fadeOutBgm and
    // targetSceneName; returns what is wrong with them, or an empty string.
    std::string Configure(const MapProperties& props);

    std::string TargetSceneName() const;

    void OnTriggerEnter(Collider* other) override;

private:
    void Leave();
};

} // namespace qh
