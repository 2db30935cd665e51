#pragma once
#include "engine/core/Handle.h"
#include "engine/render/Renderable.h"
#include "game/actors/CharacterDirection.h"
#include "game/actors/OnceEmotions.h"
#include "game/story/OpeningStage.h"

#include <vector>

namespace qh {

class Npc;
class Smoke;

// The first cut-scene: night at the village's north gate. Two gatekeepers keep watch, the watcher
// slips past them and the fog comes out of the forest. The dialogue block drives the scene through
// the operations below; its last one moves on to the second cut-scene.
class Opening_0 : public OpeningStage {
public:
    static constexpr float CAMERA_PAN_DURATION = 5.f;
    static constexpr float UNCOVER_DURATION = 3.f;
    static constexpr float BLOCK_DELAY = 0.25f;
    static constexpr float LOOK_HOLD = 0.75f;
    static constexpr float LEFT_SOLDIER_TARGET_Y = -50.f;
    static constexpr float KANSHININ_TARGET_Y = -375.f;
    static constexpr float NEXT_COVER = 3.f;
    static constexpr float NEXT_INTERVAL = 1.5f;
    static constexpr float FOG_NEAR_SCALE = 5.f;
    static constexpr float FOG_FAR_SCALE = 2.f;

    // The dark of the night over the gate: a navy veil over the ground and the figures, under the
    // fog and the balloons.
    class NightShade : public Component, public Renderable {
    public:
        Color color{0.03f, 0.04f, 0.16f, 0.58f};
        std::string sortingLayer = "Effect";
        int sortingOrder = 1000;
        void Render(RenderQueue& queue) override;
    };

    // Scene values, bound from the map.
    Handle<Smoke> _smoke;
    Handle<GameObject> _cameraStopPosition;
    Handle<Npc> _rightSoldier;
    Handle<Npc> _leftSoldier;
    Handle<Npc> _kanshinin;
    Handle<NightShade> _night;

    void LeftSoldierChangeDirectionRight();
    void LeftSoldierChangeDirectionLeft();
    void LeftSoldierChangeDirectionUp();
    void LeftSoldierChangeDirectionDown();
    void JumpLeftSoldier();
    void OneJumpLeftSoldier();
    void ShowLeftSoldierEmotionFind();
    void ShowLeftSoldierEmotionAse();
    void ShowLeftSoldierEmotionQuestion();
    void ShowLeftSoldierEmotionHuman();
    void ShowLeftSoldierEmotionDots();
    Routine SeeAroundLeftSoldier();
    void MoveUpLeftSoldier();

    void RightSoldierChangeDirectionRight();
    void RightSoldierChangeDirectionLeft();
    void RightSoldierChangeDirectionUp();
    void RightSoldierChangeDirectionDown();
    void JumpRightSoldier();
    void OneJumpRightSoldier();
    void ShowRightSoldierEmotionFind();
    void ShowRightSoldierEmotionAse();
    void ShowRightSoldierEmotionHirameki();
    void ShowRightSoldierEmotionQuestion();
    void ShowRightSoldierEmotionBikkuri();
    void ShowRightSoldierEmotionHuman();
    void ShowRightSoldierEmotionDots();
    Routine SeeAroundRightSoldier();

    void MoveKanshinin();
    void ShowSmokeLevel1();
    void ShowSmokeLevel2();
    void EndOpening();

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    Routine StartUp() override;

private:
    // The turns are copied into the routine: it outlives the call.
    Routine SeeAround(Handle<Npc> who, std::vector<CharacterDirection> turns);
};

} // namespace qh
