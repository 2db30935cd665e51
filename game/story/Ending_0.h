#pragma once
#include "engine/core/Handle.h"
#include "game/story/EndingStage.h"

namespace qh {

class Animator;
class Npc;

// The first ending: the village celebrates the forest's return. The camera looks in on the nun
// and the priest, then tours the festival past the villagers to the chief's door; the chief steps
// out, calls the hero and the swordsman, and at the end of the talk the two walk off south past
// the gatekeepers, and the story moves on to the epilogue. Timed steps and the dialogue's blocks
// take turns; the blocks call the operations below.
class Ending_0 : public EndingStage {
public:
    static constexpr const char* CHART_0 = "チャート 0";
    static constexpr const char* CHART_1 = "チャート 1";
    static constexpr const char* CHART_2 = "チャート 2";
    static constexpr const char* CHART_3 = "チャート 3";
    static constexpr const char* CHART_4 = "チャート 4";
    static constexpr const char* CHART_5 = "チャート 5";

    static constexpr float START_PAN = 5.f;
    static constexpr float UNCOVER = 3.f;
    static constexpr float TOUR_PAN = 3.f;
    static constexpr float TOUR_COVER = 3.f;
    static constexpr float TOUR_BLACK = 0.5f;
    // When the villagers of the tour do their bit, counted from the tour's start.
    static constexpr float THIEVES_AT = 1.5f;
    static constexpr float CARPENTER_AT = 4.5f;
    static constexpr float LADY_AT = 8.5f;
    static constexpr float CHILDREN_AT = 13.f;
    // Where the walks go.
    static constexpr float CHILDREN_X = 193.f;
    static constexpr float CHILDREN_Y = 657.f;
    static constexpr float CHIEF_STEP_Y = 130.f;
    static constexpr float CHIEF_MEET_X = 250.f;
    static constexpr float HERO_MEET_Y = 130.f;
    static constexpr float FIGHTER_MEET_Y = 165.f;
    static constexpr float HERO_STOP_Y = -275.f;
    static constexpr float FIGHTER_STOP_Y = -240.f;
    static constexpr float SOLDIER_LINE_Y = -365.f;
    static constexpr float RIGHT_SOLDIER_X = 245.f;
    static constexpr float LEFT_SOLDIER_X = 139.f;
    static constexpr float HERO_LEAVE_Y = -500.f;
    static constexpr float FIGHTER_LEAVE_Y = -465.f;
    static constexpr float NEXT_COVER = 5.f;
    static constexpr float NEXT_INTERVAL = 0.5f;

    // Scene values, bound from the map.
    Handle<Animator> _chiefHouseDoor;
    Handle<GameObject> _cameraPosition_0, _cameraPosition_0_1, _cameraPosition_1, _cameraPosition_2,
        _cameraPosition_3, _cameraPosition_4, _cameraPosition_5;
    Handle<Npc> _hero, _fighter;
    Handle<Npc> _sister, _priest, _touzoku, _yamishounin, _daiku, _turimeijin, _lady, _whiteCat_0, _chief,
        _witch, _father, _mother;
    Handle<Npc> _girl_0, _girl_1, _boy_0;
    Handle<Npc> _boy_1, _girl_2;
    Handle<Npc> _rightSoldier, _leftSoldier;

    Routine Phase_0();
    void Phase_1();
    void Phase_2();
    Routine Phase_3();
    void EndEvent();

    void OneJumpHero();
    void JumpHero();
    void ShowHeroEmotionFind();
    void OneJumpFighter();
    void ShowFighterEmotionFind();
    void ShowFighterEmotionDots();
    void ShowSisterEmotionFind();
    void ShowPriestEmotionBikkuri();
    void ShowDaikuEmotionFind();
    void JumpChief();
    void ShowChiefEmotionFind();
    void ShowChiefEmotionBikkuri();
    void ShowChiefEmotionHirameki();
    void ShowChiefEmotionDots();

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

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    Routine StartUp() override;

private:
    Routine Tour();
    Routine ThiefAndDealer();
    Routine CarpenterAndFisher();
    Routine LadyAndCat();
    Routine ChildrenRunIn();
    Routine RunIn(Handle<Npc> child);
    Routine ChiefComesOut();
    Routine CloseChiefsDoor();
    Routine Farewell();
    Routine SoldiersMakeWay();
    Routine StepAside(Handle<Npc> soldier, float x, CharacterDirection facing);
};

} // namespace qh
