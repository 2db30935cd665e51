#pragma once
#include "game/stage/Stage.h"

namespace qh {

class Npc;

// The ground floor of the chief's house: the chief lends the fishing rod kept upstairs, hears the
// priest's old legend and the old man's tale of the forest monster, and hands over the key of the
// broken house. The stairs lead up to the first floor, the door out to the village.
class ChiefHouse_1F : public Stage {
public:
    // Where the hero stands before the chief for a long talk.
    static constexpr Vec3 TALK_POSITION{47.8f, -25, 0};

    Npc* _chief = nullptr;

    void 村長と話す() { FlowchartStart(TALK_CHIEF, true, true); }
    void タンスを調べる() { FlowchartStart(CHECKUP_TANSU, true, true); }

    void PermitGetTsurizao();
    void TalkedAboutThePriest();
    void TalkedAboutTheMonster();
    // Covered (1.5 s, 0.5 s): TalkPreparationProcess. A dialogue waits for the screen to be back.
    Routine TalkPreparation();
    void TalkPreparationProcess();
    void GetBrokenHouseKey();
    // A dimming that passes like a blink: the uncover starts while the cover is still on its way.
    void FadeIn();

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    void SetUp() override;

private:
    static constexpr const char* TALK_CHIEF = "村長";
    static constexpr const char* CHECKUP_TANSU = "タンス";

    Routine FadeInRoutine();
};

} // namespace qh
