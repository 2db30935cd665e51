/*
 * Runs a visit to a house where a hidden boy is found and lumber is picked up. RegisterOperations
 * ties operation names to the methods, Bind fills the three scene pointers from the map, and SetUp
 * brings the scene in line with the quests already completed. The find takes two covered steps,
 * PreFindKakurenboBoy and then EndFindKakurenboBoy, while the lumber is granted and hidden by two
 * separate operations.
 */
#include "game/stage/BrokenHouse.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "game/actors/Npc.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/events/CharacterPosition.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/stage/HouseScenes.h"

namespace qh {

using Q = QuestName;

void BrokenHouse::RegisterOperations() {
    AddOperation("タンスを調べる", [this] { タンスを調べる(); });
    AddOperation("木材を調べる", [this] { 木材を調べる(); });
    AddRoutineOperation("PreFindKakurenboBoy", [this] { return PreFindKakurenboBoy(); });
    AddRoutineOperation("EndFindKakurenboBoy", [this] { return EndFindKakurenboBoy(); });
    AddOperation("GetMokuzai", [this] { GetMokuzai(); });
    AddOperation("DestroyMokuzai", [this] { DestroyMokuzai(); });
    AddOperation("OpenTheDoor", [this] { OpenTheDoor(); });
    AddBalloonOperations("Boy", _boy, {OnceEmotions::Type::Bikkuri});
}

void BrokenHouse::Bind(MapSceneContext& ctx) {
    HouseScenes::BuildCast(ctx);
    ctx.Bind(_boy, "KakurenboBoy1", "BrokenHouse");
    ctx.Bind(_doorAnim, "BrokenHouseDoor", "BrokenHouse");
    ctx.Bind(_mokuzai, "Mokuzai", "BrokenHouse");
}

// The boy stays hidden whatever the flags: only the find shows him.
void BrokenHouse::SetUp() {
    SyncQuestVariables({Q::かくれんぼクエストを受けた, Q::かくれんぼ中の男の子1を見つけた});
    // The map's lumber does not remember being taken. The quest that GetMokuzai completes is what
    // hides it again on a later visit.
    if (HasCompletedQuest(Q::木材を手に入れた))
        DestroyMokuzai();
}

Routine BrokenHouse::PreFindKakurenboBoy() {
    return FadedStep([this] {
        // The hero is moved and the boy switched on in the same covered step, so neither is seen
        // popping into place.
        PlacePlayer(FIND_BOY_POSITION, "IdleUp");
        if (_boy) {
            _boy->SetActive(true);
            // Switching on starts the animator over: keep the boy's facing.
            _boy->ChangeAnimation(_boy->Direction(), _boy->GetStatus());
        }
    });
}

Routine BrokenHouse::EndFindKakurenboBoy() {
    return FadedStep([this] {
        // The find is recorded even when no boy is bound; only hiding him depends on the pointer.
        CompleteQuest(Q::かくれんぼ中の男の子1を見つけた);
        if (_boy)
            _boy->SetActive(false);
    });
}

// Grants the item and records the quest but leaves the object standing. DestroyMokuzai has to run
// as well for it to vanish during this visit.
void BrokenHouse::GetMokuzai() {
    GetItem(ItemName::木材, true);
    CompleteQuest(Q::木材を手に入れた);
}

void BrokenHouse::DestroyMokuzai() {
    if (_mokuzai)
        _mokuzai->SetActive(false);
}

void BrokenHouse::OpenTheDoor() {
    auto* transition = TransitionManager::Instance();
    // One switch at a time: a second press behind the cover changes nothing.
    if (!transition || transition->IsFade())
        return;
    // Reached only when a switch can start, so a refused press leaves the door's animation alone
    // too.
    SetIsOpen(_doorAnim, true);
    LeaveThroughWoodDoor(*transition, SceneName::VILLAGE, CharacterPosition::BROKEN_HOUSE_ENTRANCE,
                         CharacterDirection::DOWN);
}

} // namespace qh
