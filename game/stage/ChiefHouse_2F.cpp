/*
 * Handles an upper floor where a fishing rod is handed out and a cat is won over. SetUp passes on
 * quests earned elsewhere, such as the permission given downstairs, and the two event methods
 * record what happens here.
 */
#include "game/stage/ChiefHouse_2F.h"

#include "game/actors/Npc.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/stage/HouseScenes.h"

namespace qh {

using Q = QuestName;

void ChiefHouse_2F::RegisterOperations() {
    AddOperation("タンスを調べる", [this] { タンスを調べる(); });
    AddOperation("ネコと話す", [this] { ネコと話す(); });
    AddOperation("本棚を調べる", [this] { 本棚を調べる(); });
    AddOperation("本を調べる", [this] { 本を調べる(); });
    AddOperation("望遠鏡を調べる", [this] { 望遠鏡を調べる(); });
    AddOperation("GetTsurizao", [this] { GetTsurizao(); });
    AddOperation("UseNekojarashiHouse", [this] { UseNekojarashiHouse(); });
}

void ChiefHouse_2F::Bind(MapSceneContext& ctx) {
    HouseScenes::BuildCast(ctx);
    ctx.Bind(_whiteCat, "HouseCat", "ChiefHouse_2F");
}

void ChiefHouse_2F::SetUp() {
    // The permission is completed on the ground floor without a dialogue variable, so this is
    // where the dialogue learns of it.
    SyncQuestVariables({Q::つりざおをもらう許可を得た, Q::つりざおを手に入れた, Q::ふしぎな水晶を手に入れた,
                        Q::ねこじゃらしを手に入れた, Q::家ネコにねこじゃらしを使った});
}

void ChiefHouse_2F::GetTsurizao() {
    GetItem(ItemName::つりざお, true);
    CompleteQuest(Q::つりざおを手に入れた);
}

// Shows the heart and records the use. The cat-teaser is not removed here, so this method leaves
// the hero's belongings as they were.
void ChiefHouse_2F::UseNekojarashiHouse() {
    ShowBalloon(_whiteCat, OnceEmotions::Type::Heart);
    CompleteQuest(Q::家ネコにねこじゃらしを使った);
}

} // namespace qh
