#pragma once
#include "engine/core/Routine.h"
#include "game/stage/Stage.h"

namespace qh {

class CaveFloorSwitchController;
class GameObject;
class SceneManager;

// The children's secret base. Its floor puzzle (CaveFloorSwitchController, on this same object)
// opens the inner cave, where the cat-teaser lies. A visit starts with the puzzle open and every
// switch white, unless it was solved before: then the switches show their targets and the stone
// block is gone for good.
class Cave : public Stage {
public:
    static constexpr const char* SCENE = "Cave";

    // --- scene references (bound from the map) ------------------------------------------------
    GameObject* _block = nullptr;       // the stone block closing the inner cave
    GameObject* _nekojarashi = nullptr; // the cat-teaser lying in there, its search zone with it

    void 女の子1と話す() { FlowchartStart(TALK_GIRL1, true, true); }
    void 女の子2と話す() { FlowchartStart(TALK_GIRL2, true, true); }
    void 男の子と話す() { FlowchartStart(TALK_BOY, true, true); }
    void タルを調べる() { FlowchartStart(CHECKUP_TARU, true, true); }
    void つぼを調べる() { FlowchartStart(CHECKUP_TSUBO, true, true); }
    void ねこじゃらしを調べる() { FlowchartStart(CHECKUP_NEKOJARASHI, true, true); }

    void GetNekojarashi();
    void DestroyNekojarashi();
    // The block rumbles away: its sound, 1.5 s, then it is gone. The dialogue waits for it.
    Routine InactiveBlock();
    // The puzzle has just been solved.
    void InactiveBlockEvent();
    void CompleteTrick();

    CaveFloorSwitchController* Puzzle() const;

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    void SetUp() override;

private:
    static constexpr const char* TALK_GIRL1 = "女の子1";
    static constexpr const char* TALK_GIRL2 = "女の子2";
    static constexpr const char* TALK_BOY = "男の子";
    static constexpr const char* CHECKUP_TARU = "タル";
    static constexpr const char* CHECKUP_TSUBO = "つぼ";
    static constexpr const char* CHECKUP_NEKOJARASHI = "ねこじゃらし";
    static constexpr const char* TRICK_CLEAR = "トリックをクリア";

    void BindPuzzle(MapSceneContext& ctx);
};

// Makes the scene "Cave" loadable by name, with its map's floor switches (type CaveFloorSwitch).
void RegisterCaveScene(SceneManager& scenes);

} // namespace qh
