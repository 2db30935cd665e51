/*
 * Connects the family's house to its dialogue. The handlers registered here either start a
 * conversation block, or record quest progress and change which figures are shown. The quest flags
 * are the lasting state: SetUp reads them on entry and repeats the visible changes that earlier
 * visits led to, so a handler that only hides or shows something needs a flag beside it to last.
 */
#include "game/stage/FamilyHouse.h"

#include "engine/core/GameObject.h"
#include "game/actors/Npc.h"
#include "game/actors/OnceEmotions.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/stage/HouseScenes.h"

namespace qh {
void FamilyHouse::RegisterOperations() {
    AddOperation("つぼを調べる", [this] { つぼを調べる(); });
    AddOperation("ひきだしを調べる", [this] { ひきだしを調べる(); });
    AddOperation("寝てる女の子と話す", [this] { 寝てる女の子と話す(); });
    AddOperation("女の子と話す", [this] { 女の子と話す(); });
    AddOperation("奥さんと話す", [this] { 奥さんと話す(); });
    AddOperation("旦那さんと話す", [this] { 旦那さんと話す(); });
    AddOperation("男の子と話す", [this] { 男の子と話す(); });
    AddOperation("ReceiveFishQuest", [this] { ReceiveFishQuest(); });
    AddOperation("GiveFish", [this] { GiveFish(); });
    AddOperation("ReceiveKazeGusuriQuest", [this] { ReceiveKazeGusuriQuest(); });
    AddRoutineOperation("PreUseKazegusuri", [this] { return PreUseKazegusuri(); });
    AddOperation("MoveGirl", [this] { MoveGirl(); });
    AddOperation("UseKazegusuri", [this] { UseKazegusuri(); });
    AddOperation("HeardAboutBrokenHouse", [this] { HeardAboutBrokenHouse(); });
    using T = OnceEmotions::Type;
    AddBalloonOperations("Okusan", _okusan, {T::Find, T::Heart, T::Hirameki, T::Onpu, T::Bikkuri});
    AddBalloonOperations("Danna", _danna, {T::Bikkuri, T::Find, T::Ase});
}

void FamilyHouse::Bind(MapSceneContext& ctx) {
    // Has to come first: it puts the Npc components on the map objects that the binds below ask
    // for.
    HouseScenes::BuildCast(ctx);
    ctx.Bind(_danna, "Danna", "FamilyHouse");
    ctx.Bind(_okusan, "Okusan", "FamilyHouse");
    ctx.Bind(_sleepGirl, "SleepGirl", "FamilyHouse");
    ctx.Bind(_wakeupGirl, "WakeupGirl", "FamilyHouse");
    ctx.Bind(_boy, "Boy", "FamilyHouse");
    ctx.Bind(_beforeTable, "BeforeTable", "FamilyHouse");
    ctx.Bind(_afterTable, "AfterTable", "FamilyHouse");
    // A map without the empty bed leaves these two null, and MoveGirl allows for that.
    ctx.BindOptional(_emptyBedHead, "EmptyBedHead");
    ctx.BindOptional(_emptyBedFoot, "EmptyBedFoot");
}

void FamilyHouse::SetUp() {
    SyncQuestVariables({QuestName::魚クエストを受けた, QuestName::魚を釣った, QuestName::魚を渡した,
                        QuestName::旦那さんが家に帰った, QuestName::カゼぐすりクエストを受けた,
                        QuestName::カゼぐすりを渡した, QuestName::カゼぐすりを手に入れた,
                        QuestName::かくれんぼクエストをクリアした, QuestName::壊れた家のことを聞いた});
    if (HasCompletedQuest(QuestName::旦那さんが家に帰った))
        _danna->SetActive(true);
    // The same change as in the dialogue, but without the fade.
    if (HasCompletedQuest(QuestName::カゼぐすりを渡した))
        MoveGirl();
    if (HasCompletedQuest(QuestName::かくれんぼクエストをクリアした))
        ClearKakurenboQuest();
}

void FamilyHouse::ReceiveFishQuest() {
    CompleteQuest(QuestName::魚クエストを受けた);
}

void FamilyHouse::GiveFish() {
    CompleteQuest(QuestName::魚を渡した);
    RemoveItem(ItemName::魚);
}

void FamilyHouse::ReceiveKazeGusuriQuest() {
    CompleteQuest(QuestName::カゼぐすりクエストを受けた);
}

// Changes only the picture. The flag and the item are left to UseKazegusuri, and without that flag
// SetUp would not repeat the move on the next visit.
Routine FamilyHouse::PreUseKazegusuri() {
    return FadedStep([this] { MoveGirl(); }, 0.75f, 1.5f);
}

// Sets fixed states and toggles nothing, so the dialogue, the faded step and SetUp can each call
// it, even twice.
void FamilyHouse::MoveGirl() {
    _sleepGirl->SetActive(false);
    _wakeupGirl->SetActive(true);
    for (GameObject* part : {_emptyBedHead, _emptyBedFoot})
        if (part)
            part->SetActive(true);
}

void FamilyHouse::UseKazegusuri() {
    CompleteQuest(QuestName::カゼぐすりを渡した);
    RemoveItem(ItemName::カゼぐすり);
}

void FamilyHouse::HeardAboutBrokenHouse() {
    CompleteQuest(QuestName::壊れた家のことを聞いた);
}

// Not registered as an operation: SetUp is its one caller, so the table and the boy change on
// entering the house, not during a talk.
void FamilyHouse::ClearKakurenboQuest() {
    _beforeTable->SetActive(false);
    _afterTable->SetActive(true);
    _boy->SetActive(true);
}

} // namespace qh
