#pragma once
#include "game/stage/Stage.h"

namespace qh {

class Npc;

// The first floor of the chief's house: the old fishing rod in the chest of drawers, the chief's
// books, his telescope and the house cat. The stairs lead down to the ground floor.
class ChiefHouse_2F : public Stage {
public:
    Npc* _whiteCat = nullptr;

    void タンスを調べる() { FlowchartStart(CHECKUP_TANSU, true, true); }
    void ネコと話す() { FlowchartStart(TALK_CAT, true, true); }
    void 本棚を調べる() { FlowchartStart(CHECKUP_HONDANA, true, true); }
    void 本を調べる() { FlowchartStart(CHECKUP_BOOK, true, true); }
    void 望遠鏡を調べる() { FlowchartStart(CHECKUP_BOUENKYO, true, true); }

    void GetTsurizao();
    void UseNekojarashiHouse();

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    void SetUp() override;

private:
    static constexpr const char* CHECKUP_TANSU = "タンス";
    static constexpr const char* CHECKUP_HONDANA = "本棚";
    static constexpr const char* CHECKUP_BOOK = "本";
    static constexpr const char* CHECKUP_BOUENKYO = "望遠鏡";
    static constexpr const char* TALK_CAT = "家ネコ";
};

} // namespace qh
