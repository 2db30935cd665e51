/*
 * Hooks the old couple's house into the stage. The dialogue's commands are registered first, then
 * the cast is built and looked up, and SetUp runs once the hero is placed but before the cover
 * lifts. The commands record quests in the save, and CompleteQuest copies each one into the
 * dialogue variable of the same name if there is one.
 */
#include "game/stage/OldPairHouse.h"

#include "game/actors/CharacterAnimation.h"
#include "game/actors/Npc.h"
#include "game/actors/OnceEmotions.h"
#include "game/actors/Player.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/stage/HouseScenes.h"

namespace qh {

void OldPairHouse::RegisterOperations() {
    AddOperation("タンスを調べる", [this] { タンスを調べる(); });
    AddOperation("おばあちゃんと話す", [this] { おばあちゃんと話す(); });
    AddOperation("おじいちゃんと話す", [this] { おじいちゃんと話す(); });
    AddOperation("TalkOldMan", [this] { TalkOldMan(); });
    // As a routine operation it holds the dialogue until the whole faded step has ended, where a
    // plain one returns at once.
    AddRoutineOperation("PreGiveIreba", [this] { return PreGiveIreba(); });
    AddOperation("GiveIreba", [this] { GiveIreba(); });
    AddOperation("HeardAboutForestMonster", [this] { HeardAboutForestMonster(); });
    AddBalloonOperations("OldMan", _oldMan, {OnceEmotions::Type::Ase, OnceEmotions::Type::Dots});
}

void OldPairHouse::Bind(MapSceneContext& ctx) {
    HouseScenes::BuildCast(ctx);
    ctx.Bind(_oldMan, "OldMan", "OldPairHouse");
    ctx.Bind(_oldWoman, "OldWoman", "OldPairHouse");
}

void OldPairHouse::SetUp() {
    SyncQuestVariables({QuestName::かくれんぼ中の女の子2を見つけた, QuestName::入れ歯を手に入れた,
                        QuestName::入れ歯を渡した, QuestName::森の魔物の話を聞いた});
    // Nothing here switches him off, so before the quest he stays as the map made him.
    if (HasCompletedQuest(QuestName::かくれんぼ中の女の子2を見つけた))
        _oldMan->SetActive(true);
}

void OldPairHouse::TalkOldMan() {
    // No dialogue variable: the blocks read the teeth's flags, the village reads this one.
    CompleteQuest(QuestName::家に帰ってきたおじいさんと話した);
}

Routine OldPairHouse::PreGiveIreba() {
    return FadedStep([this] { TurnOldManToHero(); }, 0.75f, 1.5f);
}

void OldPairHouse::TurnOldManToHero() {
    _oldMan->ChangeAnimation(CharacterDirection::LEFT, Character::Status::WALK);
    // The qh:: is needed: inside a stage, plain Player names the accessor and not the type.
    if (qh::Player* hero = Player()) {
        hero->ChangePosition(GIVE_IREBA_POSITION);
        hero->ChangeAnimation(CharacterAnimation::IDLE_RIGHT);
        hero->ChangeDirection(CharacterDirection::RIGHT);
    }
}

void OldPairHouse::GiveIreba() {
    CompleteQuest(QuestName::入れ歯を渡した);
    RemoveItem(ItemName::入れ歯);
}

void OldPairHouse::HeardAboutForestMonster() {
    CompleteQuest(QuestName::森の魔物の話を聞いた);
}

} // namespace qh
