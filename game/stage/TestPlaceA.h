#pragma once
#include "game/stage/Stage.h"

namespace qh {

class Npc;

// The western test place, not part of the story: a villager to talk to, a sign to read, a flower
// bed that reacts when walked into, and the exit to the eastern one.
class TestPlaceA : public Stage {
public:
    static constexpr const char* QUEST_TALKED = "テスト広場の村人と話した";
    Npc* Villager() const { return _villager; }

    void 村人と話す() { FlowchartStart(TALK_VILLAGER); }
    void 看板を調べる() { FlowchartStart(CHECKUP_SIGN); }
    void 花畑に入る() { FlowchartStart(REACH_FLOWERS, true, false); }

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    void SetUp() override;

private:
    static constexpr const char* TALK_VILLAGER = "村人";
    static constexpr const char* CHECKUP_SIGN = "看板";
    static constexpr const char* REACH_FLOWERS = "花畑";

    Npc* _villager = nullptr;
};

} // namespace qh
