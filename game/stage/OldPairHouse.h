#pragma once
#include "game/stage/Stage.h"

namespace qh {

class Npc;

// The old couple's house: the grandfather comes home once the second hiding girl is found, gets
// his false teeth back and tells of the forest monster.
class OldPairHouse : public Stage {
public:
    // Where the hero stands beside the grandfather to hand the teeth over.
    static constexpr Vec3 GIVE_IREBA_POSITION{235, -12, 0};

    Npc* _oldMan = nullptr;
    Npc* _oldWoman = nullptr;

    void タンスを調べる() { FlowchartStart(CHECKUP_TANSU); }
    void おばあちゃんと話す() { FlowchartStart(OLD_WOMAN); }
    void おじいちゃんと話す() { FlowchartStart(OLD_MAN); }

    void TalkOldMan();
    // Covered (0.75 s, 1.5 s): the grandfather turns to the hero placed beside him. A dialogue
    // waits for the screen to be back.
    Routine PreGiveIreba();
    void GiveIreba();
    void HeardAboutForestMonster();

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    void SetUp() override;

private:
    static constexpr const char* OLD_MAN = "おじいさん";
    static constexpr const char* OLD_WOMAN = "おばあさん";
    static constexpr const char* CHECKUP_TANSU = "タンス";

    void TurnOldManToHero();
};

} // namespace qh
