#pragma once
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/stage/Stage.h"

#include <string>
#include <vector>

namespace qh {

class ForestKinokoTrick;
class GameObject;
class Npc;
class SceneManager;
class Smoke;

// The forest north of the village: the tree in the way (the axe cuts it), the four magic
// mushrooms and their trick, the pond's master fish (caught with the worm), the old man's false
// teeth, a signboard, a corpse, the fighter, and the way into the lost forest. A wrong mushroom
// order kills the hero; he comes back at the village church with nothing lost.
class Forest : public Stage {
public:
    static constexpr const char* SCENE = "Forest";
    // Where the hero stands to fish, facing the pond.
    static constexpr Vec3 FISHING_POSITION{368.5f, -83.5f, 0};
    // The flags copied into the dialogue at every start-up, in this order.
    static const std::vector<std::string>& CopiedQuests();

    // --- scene references (bound from the map) ------------------------------------------------
    Smoke* _smoke = nullptr;
    GameObject* _ireba = nullptr;
    GameObject* _cutWood = nullptr;
    GameObject* _tsurizao = nullptr;
    GameObject* _badSmell = nullptr;
    GameObject* _slash = nullptr;
    GameObject* _waterSplashAnim = nullptr;
    Npc* _fighter = nullptr;
    ForestKinokoTrick* Trick() const { return _trick; }

    // --- talk and search ----------------------------------------------------------------------
    void 剣士と話す() { FlowchartStart(TALK_SOLDIER, true, true); }
    void 釣りポイントを調べる() { FlowchartStart(CHECKUP_FISHING_POINT, true, true); }
    void 切れそうな木を調べる() { FlowchartStart(CHECKUP_CUT_WOOD, true, true); }
    void しかばねを調べる() { FlowchartStart(CHECKUP_SHIKABANE, true, true); }
    void フシギノコ北を調べる() { FlowchartStart(CHECKUP_KINOKO_NORTH, true, true); }
    void フシギノコ南を調べる() { FlowchartStart(CHECKUP_KINOKO_SOUTH, true, true); }
    void フシギノコ東を調べる() { FlowchartStart(CHECKUP_KINOKO_EAST, true, true); }
    void フシギノコ西を調べる() { FlowchartStart(CHECKUP_KINOKO_WEST, true, true); }
    void 入れ歯を調べる() { FlowchartStart(CHECKUP_IREBA, true, true); }
    void 看板を調べる() { FlowchartStart(CHECKUP_KANBAN, true, true); }

    // --- reactions ----------------------------------------------------------------------------
    void GetIreba();
    void DestroyIreba();
    void CutWood();
    void SuccessfulToTrick();
    // Control stays away when the block ends: the death routine follows.
    void FailureToTrick();
    void KinokoExplosion();
    void GetKinoko();
    void CheckupFishingPoint();
    void TryFishing();
    void PreFishingProcess();
    void SucceedToFishing();
    void GetFish();

    // The cover of the last fishing try; the dialogue waits on it.
    RoutineHandle LastCover() const { return _cover; }

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    void SetUp() override;

private:
    static constexpr const char* CHECKUP_FISHING_POINT = "釣りポイント";
    static constexpr const char* CHECKUP_CUT_WOOD = "切れそうな木";
    static constexpr const char* CHECKUP_SHIKABANE = "しかばね";
    static constexpr const char* CHECKUP_IREBA = "入れ歯";
    static constexpr const char* CHECKUP_KANBAN = "看板";
    static constexpr const char* CHECKUP_KINOKO_NORTH = "フシギノコ北";
    static constexpr const char* CHECKUP_KINOKO_SOUTH = "フシギノコ南";
    static constexpr const char* CHECKUP_KINOKO_EAST = "フシギノコ東";
    static constexpr const char* CHECKUP_KINOKO_WEST = "フシギノコ西";
    static constexpr const char* GET_KINOKO = "フシギノコを手に入れる";
    static constexpr const char* FAILURE_KINOKO = "フシギノコ 失敗";
    static constexpr const char* DEATH = "死亡";
    static constexpr const char* TALK_SOLDIER = "剣士";

    void ShowSmoke();
    void ApplyQuestState();
    Routine CutWoodRoutine();
    Routine KinokoExplosionRoutine();
    Routine WaitForCover();
    static void Show(GameObject* object, bool shown);

    ForestKinokoTrick* _trick = nullptr;
    RoutineHandle _cover;
};

} // namespace qh
