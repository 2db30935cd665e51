/*
 * Backs the talks with a village chief by recording what he has been told and what he has granted.
 * Small operations each complete one quest, and SetUp passes the listed quests on to the dialogue
 * at the start of a visit. Two further operations change the screen: TalkPreparation places chief
 * and hero under a full cover, while FadeIn only dims the picture for a moment.
 */
#include "game/stage/ChiefHouse_1F.h"

#include "game/actors/Npc.h"
#include "game/core/TransitionManager.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/stage/HouseScenes.h"

namespace qh {

using Q = QuestName;

void ChiefHouse_1F::RegisterOperations() {
    AddOperation("村長と話す", [this] { 村長と話す(); });
    AddOperation("タンスを調べる", [this] { タンスを調べる(); });
    AddOperation("PermitGetTsurizao", [this] { PermitGetTsurizao(); });
    AddOperation("TalkedAboutThePriest", [this] { TalkedAboutThePriest(); });
    AddOperation("TalkedAboutTheMonster", [this] { TalkedAboutTheMonster(); });
    // The covered version and the bare process are both registered. The first hides the move and
    // can be waited for; the second places the two at once, in plain view unless the screen is
    // already covered.
    AddRoutineOperation("TalkPreparation", [this] { return TalkPreparation(); });
    AddOperation("TalkPreparationProcess", [this] { TalkPreparationProcess(); });
    AddOperation("GetBrokenHouseKey", [this] { GetBrokenHouseKey(); });
    AddOperation("FadeIn", [this] { FadeIn(); });
    AddJumpOperation("OneJumpChief", _chief, 1);
    AddJumpOperation("JumpChief", _chief, 2);
    using T = OnceEmotions::Type;
    AddBalloonOperations("Chief", _chief,
                         {T::Find, T::Ase, T::Hirameki, T::Question, T::Human, T::Bikkuri, T::Dots});
}

void ChiefHouse_1F::Bind(MapSceneContext& ctx) {
    HouseScenes::BuildCast(ctx);
    ctx.Bind(_chief, "Chief", "ChiefHouse_1F");
}

void ChiefHouse_1F::SetUp() {
    SyncQuestVariables({Q::つり名人と話した, Q::つりざおを手に入れた, Q::神父から古い言い伝えを聞いた,
                        Q::古い言い伝えを村長に話した, Q::壊れた家のことを聞いた, Q::壊れた家のカギを手に入れた,
                        Q::入れ歯を渡した, Q::森の魔物の話を聞いた, Q::森の魔物の話を村長に話した});
}

void ChiefHouse_1F::PermitGetTsurizao() {
    // No dialogue variable: upstairs reads it at its own start.
    CompleteQuest(Q::つりざおをもらう許可を得た);
}

void ChiefHouse_1F::TalkedAboutThePriest() {
    CompleteQuest(Q::古い言い伝えを村長に話した);
}

void ChiefHouse_1F::TalkedAboutTheMonster() {
    CompleteQuest(Q::森の魔物の話を村長に話した);
}

Routine ChiefHouse_1F::TalkPreparation() {
    // Passes its own times, 1.5 s and 0.5 s, instead of leaving them out as the other houses'
    // steps do.
    return FadedStep([this] { TalkPreparationProcess(); }, 1.5f, 0.5f);
}

void ChiefHouse_1F::TalkPreparationProcess() {
    // The hero is placed even when no chief is bound.
    if (_chief)
        _chief->ChangeAnimation(CharacterDirection::DOWN, Character::Status::WALK);
    PlacePlayer(TALK_POSITION, "IdleUp");
}

void ChiefHouse_1F::GetBrokenHouseKey() {
    GetItem(ItemName::壊れた家のカギ, true);
    CompleteQuest(Q::壊れた家のカギを手に入れた);
}

void ChiefHouse_1F::FadeIn() {
    // Starts the dimming and returns at once, so the operation does not hold up what comes after
    // it.
    StartCoroutine(FadeInRoutine());
}

Routine ChiefHouse_1F::FadeInRoutine() {
    if (auto* transition = TransitionManager::Instance())
        transition->FadeIn(1.5f);
    // The cover would take 1.5 s but is turned back after 0.5 s, a third of that time, so the
    // screen does not go fully dark if it starts clear.
    co_await Wait(0.5f);
    // The manager is looked up again after the pause instead of being kept across it. From here on
    // the routine uses no member of the stage.
    if (auto* transition = TransitionManager::Instance())
        transition->FadeOut(1.5f);
}

} // namespace qh
