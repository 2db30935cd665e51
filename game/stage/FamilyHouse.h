#pragma once
#include "game/stage/Stage.h"

namespace qh {

class GameObject;
class Npc;

// The family's house: the husband, the wife, their daughter in bed with a cold and the boy who
// played hide-and-seek. The fish quest, the cold medicine and the end of the game of
// hide-and-seek show here.
class FamilyHouse : public Stage {
public:
    Npc* _danna = nullptr;
    Npc* _okusan = nullptr;
    Npc* _sleepGirl = nullptr;
    Npc* _wakeupGirl = nullptr;
    Npc* _boy = nullptr;
    GameObject* _beforeTable = nullptr;
    GameObject* _afterTable = nullptr;
    // The girl's bed without her (the sleeping girl's picture is girl and bed in one); optional.
    GameObject* _emptyBedHead = nullptr;
    GameObject* _emptyBedFoot = nullptr;

    void つぼを調べる() { FlowchartStart(CHECKUP_TSUBO); }
    void ひきだしを調べる() { FlowchartStart(CHECKUP_HIKIDASHI); }
    // The sleeping girl does not turn to the hero.
    void 寝てる女の子と話す() { FlowchartStart(TALK_GIRL_SLEEP, true, false); }
    void 女の子と話す() { FlowchartStart(TALK_GIRL_WAKEUP); }
    void 奥さんと話す() { FlowchartStart(TALK_LADY_A); }
    void 旦那さんと話す() { FlowchartStart(TALK_MAN_A); }
    void 男の子と話す() { FlowchartStart(TALK_BOY); }

    void ReceiveFishQuest();
    void GiveFish();
    void ReceiveKazeGusuriQuest();
    // Covered (0.75 s, 1.5 s): the girl gets up. A dialogue waits for the screen to be back.
    Routine PreUseKazegusuri();
    void MoveGirl();
    void UseKazegusuri();
    void HeardAboutBrokenHouse();

protected:
    void RegisterOperations() override;
    void Bind(MapSceneContext& ctx) override;
    void SetUp() override;

private:
    static constexpr const char* TALK_GIRL_SLEEP = "寝てる女の子";
    static constexpr const char* TALK_GIRL_WAKEUP = "女の子";
    static constexpr const char* TALK_LADY_A = "奥さん";
    static constexpr const char* TALK_MAN_A = "旦那さん";
    static constexpr const char* TALK_BOY = "男の子";
    static constexpr const char* CHECKUP_TSUBO = "つぼ";
    static constexpr const char* CHECKUP_HIKIDASHI = "ひきだし";

    void ClearKakurenboQuest();
};

} // namespace qh
