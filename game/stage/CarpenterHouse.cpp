/*
 * Stages the building of a ladder from lumber. PreGetHashigo sets the scene under cover,
 * CreateHashigoEvent starts HashigoRoutine, and that routine ends by starting the dialogue block
 * for the handover. GetHashigo then swaps the items and completes the quest, which SetUp reads on
 * later visits to lay the lumber out again.
 */
#include "game/stage/CarpenterHouse.h"

#include "engine/core/GameObject.h"
#include "game/actors/CharacterAnimation.h"
#include "game/actors/Npc.h"
#include "game/actors/OnceEmotions.h"
#include "game/actors/Player.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/stage/HouseScenes.h"

namespace qh {

void CarpenterHouse::RegisterOperations() {
    AddOperation("大工と話す", [this] { 大工と話す(); });
    AddOperation("棚を調べる", [this] { 棚を調べる(); });
    AddOperation("ひきだしを調べる", [this] { ひきだしを調べる(); });
    AddOperation("料理を調べる", [this] { 料理を調べる(); });
    AddRoutineOperation("PreGetHashigo", [this] { return PreGetHashigo(); });
    AddOperation("CreateHashigoEvent", [this] { CreateHashigoEvent(); });
    AddOperation("GetHashigo", [this] { GetHashigo(); });
    AddBalloonOperations("Carpenter", _carpenter, {OnceEmotions::Type::Find});
}

void CarpenterHouse::Bind(MapSceneContext& ctx) {
    HouseScenes::BuildCast(ctx);
    ctx.Bind(_carpenter, "Carpenter", "CarpenterHouse");
    ctx.Bind(_mokuzai, "Mokuzai", "CarpenterHouse");
}

void CarpenterHouse::SetUp() {
    SyncQuestVariables({QuestName::ハシゴの情報を聞く, QuestName::木材を手に入れた, QuestName::ハシゴを手に入れた});
    // What is left of the lumber stays where the ladder was made.
    if (HasCompletedQuest(QuestName::ハシゴを手に入れた))
        LayOutTheLumber();
}

Routine CarpenterHouse::PreGetHashigo() {
    return FadedStep([this] {
        PlacePlayer(HASHIGO_WATCH_POSITION, CharacterAnimation::IDLE_UP);
        // The type is written qh::Player because inside this class the plain name Player finds the
        // method called on the same line.
        if (qh::Player* hero = Player())
            hero->ChangeDirection(CharacterDirection::UP);
        _carpenter->ChangeAnimation(CharacterDirection::LEFT, Character::Status::WALK);
        LayOutTheLumber();
    });
}

// Starts the scene and returns at once, being registered as a plain operation and not a routine
// one. Whatever follows the building therefore hangs on the block started at the end of
// HashigoRoutine, not on this call.
void CarpenterHouse::CreateHashigoEvent() {
    if (qh::Player* hero = Player())
        hero->SetWasActivateAfterEvent(false);
    StartCoroutine(HashigoRoutine());
}

// Every step waits for the one before: the pause, to the shelf for the tools, back to the
// lumber, two rounds of hammering, and the ladder is done.
Routine CarpenterHouse::HashigoRoutine() {
    // The routine lives across many frames, and the stage can be gone when it resumes. The handle
    // then tests false and the routine ends before it touches the carpenter or the dialogue. The
    // fixed pauses add up to 11.25 s, with the time of the two walks on top.
    Handle<CarpenterHouse> self(this);
    Npc* carpenter = _carpenter;
    co_await Wait(1.5f);
    if (!self)
        co_return;
    co_await carpenter->MoveX(TOOL_SHELF_X, Character::Speed::NORMAL);
    if (!self)
        co_return;
    carpenter->ChangeAnimation(CharacterDirection::UP, Character::Status::WALK);
    co_await Wait(2.f);
    if (!self)
        co_return;
    co_await carpenter->MoveX(WORKPLACE_X, Character::Speed::NORMAL);
    co_await Wait(1.5f);
    if (!self)
        co_return;
    // The jump is not awaited: the short pause after it sets the hammer sound 0.25 s after the
    // jump starts.
    carpenter->Jump(2, 0.3f);
    co_await Wait(0.25f);
    if (!self)
        co_return;
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(AUDIO::SE_EFFECT_HAMMER, 0);
    co_await Wait(1.5f);
    if (!self)
        co_return;
    carpenter->Jump(2, 0.3f);
    co_await Wait(2.f);
    if (!self)
        co_return;
    ShowBalloon(carpenter, OnceEmotions::Type::Find);
    co_await Wait(2.f);
    if (!self)
        co_return;
    carpenter->ChangeAnimation(CharacterDirection::DOWN, Character::Status::WALK);
    co_await Wait(0.5f);
    // The last step needs no early return, only the check that the stage still exists before its
    // dialogue starts.
    if (self)
        FlowchartStart(GET_HASHIGO, true, true);
}

// The ladder replaces the lumber in the hero's belongings. Completing the quest here is what makes
// SetUp show the leftover lumber from the next visit on.
void CarpenterHouse::GetHashigo() {
    GetItem(ItemName::ハシゴ);
    RemoveItem(ItemName::木材);
    CompleteQuest(QuestName::ハシゴを手に入れた);
}

// Shared by the covered step and SetUp. Calling it again changes nothing, and no method of this
// class switches the lumber off.
void CarpenterHouse::LayOutTheLumber() {
    _mokuzai->SetActive(true);
}

} // namespace qh
