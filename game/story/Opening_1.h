#pragma once
#include "engine/core/Handle.h"
#include "game/actors/CharacterDirection.h"
#include "game/actors/OnceEmotions.h"
#include "game/story/OpeningStage.h"

namespace qh {

class Npc;

// The second cut-scene: the next morning in the chief's house. The hero hears of the fog, a
// gatekeeper runs in with news from the forest road, and the chief sends the hero home for the
// inn's key. The dialogue block drives the scene; its last call ends the opening and starts the
// game proper in the hero's house.
class Opening_1 : public OpeningStage {
public:
    static constexpr float CAMERA_PAN_DURATION = 3.f;
    static constexpr float UNCOVER_DURATION = 1.f;
    static constexpr float BLOCK_DELAY = 1.f;
    static constexpr float NEXT_COVER = 5.f;
    static constexpr float NEXT_INTERVAL = 1.5f;
    // Where the walks go: the soldier's place beside the hero, the doorway and outside.
    static constexpr float SOLDIER_ENTERED_Y = -165.f;
    static constexpr float SOLDIER_PLACE_X = -51.5f;
    static constexpr float SOLDIER_PLACE_Y = -100.f;
    static constexpr float DOOR_X = -16.4f;
    static constexpr float DOORWAY_Y = -220.f;
    static constexpr float OUTSIDE_Y = -240.f;
    static constexpr float SOLDIER_DOOR_WAIT = 1.5f;
    static constexpr float DOOR_WAIT = 1.f;

    // Scene values, bound from the map.
    Handle<Npc> _hero;
    Handle<Npc> _chief;
    Handle<Npc> _soldier;
    Handle<GameObject> _cameraStopPosition;

    void OneJumpChief();
    void JumpChief();
    void ShowChiefEmotionFind();
    void ShowChiefEmotionAse();
    void ShowChiefEmotionHirameki();
    void ShowChiefEmotionQuestion();
    void ShowChiefEmotionHuman();
    void ShowChiefEmotionDots();

    void SoldierChangeDirectionRight();
    void SoldierChangeDirectionLeft();
    void SoldierChangeDirectionUp();
    void SoldierChangeDirectionDown();
    void JumpSoldier();
    void OneJumpSoldier();
    void ShowSoldierEmotionFind();
    void ShowSoldierEmotionAse();
    void ShowSoldierEmotionQuestion();
    void ShowSoldierEmotionHuman();
    // The walks start and return at once; each runs its steps one after the other.
    void MoveUpSoldier0();
    void MoveUpSoldier1();
    void MoveDownSoldier();

    void JumpHero();
    void OneJumpHero();
    void ShowHeroEmotionFind();
    void ShowHeroEmotionHirameki();
    void HeroChangeDirectionRight();
    void HeroChangeDirectionLeft();
    void HeroChangeDirectionUp();
    void HeroChangeDirectionDown();
    void MoveDownHero();

    void EndOpening();

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    Routine StartUp() override;

private:
    Routine SoldierComesIn();
    Routine SoldierTakesHisPlace();
    Routine SoldierLeaves();
    Routine HeroLeaves();
    static void PlayDoorSound();
};

} // namespace qh
