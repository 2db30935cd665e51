/*
 * Cross-checks the names that tie the village's map, dialogue and script together, without playing
 * any conversation. One test looks up blocks in the flowchart and then the operations the dialogue
 * calls; the other walks the search zones found in the loaded scene. Both end at HasOperation, and
 * failures do not stop the loops, so one run names every broken link.
 */
#include "VillageFixture.h"

#include "game/events/SearchEvent.h"
#include "support/DialogueCommands.h"

#include <set>

namespace qh::village_testing {
namespace {

using VillageDialogue = VillageFixture;

// The script starts these blocks by name and the blocks call the script back by name: a typo on
// either side would leave a villager silent or a quest unfinished.
TEST_F(VillageDialogue, EveryBlockTheScriptStartsAndEveryOperationABlockCallsExists) {
    // Written out by hand, so a block newly started by the script is covered only once it is added
    // here. The names must match exactly, including the underscores and digits.
    const char* blocks[] = {"宿の開かないドア",
                            "剣士の宿のドア",
                            "小さい看板",
                            "普通の看板",
                            "畑",
                            "スイカ",
                            "りんごの木",
                            "つりポイント",
                            "オノの刺さった切り株",
                            "井戸",
                            "ポスト",
                            "壊れたポスト",
                            "壊れた家のドア",
                            "壊れた家の裏口",
                            "壊れた木箱",
                            "壊れたタル",
                            "魔法使いの家の横のつぼ",
                            "ハシゴ壁",
                            "宝箱",
                            "剣士",
                            "門番_左",
                            "門番_右",
                            "大工",
                            "つり名人",
                            "神父",
                            "シスター",
                            "闇商人",
                            "かくれんぼ中の息子",
                            "かくれんぼ中の女の子1",
                            "かくれんぼ中の女の子2",
                            "かくれんぼ中の男の子1",
                            "旦那さん",
                            "女性_A",
                            "白ネコ",
                            "茶ネコ",
                            "黒ネコ",
                            "盗賊",
                            "監視人"};
    Village* v = V();
    for (const char* b : blocks)
        EXPECT_NE(v->StageFlowchart->FindBlock(b), nullptr) << b;

    // Pairs of an operation's name and the line in the dialogue that calls it; the line serves the
    // failure message.
    auto calls = qh::testing::DialogueCommands(*v->StageFlowchart);
    // Guards the loop below: if the commands were no longer found, it would check nothing and
    // pass.
    EXPECT_GT(calls.size(), 60u);
    for (auto& [name, line] : calls)
        EXPECT_TRUE(v->HasOperation(name)) << "Village.yarn:" << line << " calls " << name;
}

// Every zone of the map calls an operation the script has.
TEST_F(VillageDialogue, EveryZoneOfTheMapReachesTheScript) {
    Village* v = V();
    size_t zones = 0;
    for (SearchEvent* z : SceneManager::Current()->FindObjectsOfType<SearchEvent>()) {
        for (auto& op : z->Event().OperationNames()) {
            // Counts operations, not zones: a zone with two of them adds two, and one with none
            // adds nothing.
            ++zones;
            EXPECT_TRUE(v->HasOperation(op)) << z->gameObject()->name() << " calls " << op;
        }
    }
    // As with the calls above, a map that loaded without its zones must not pass.
    EXPECT_GE(zones, 38u);
}

} // namespace
} // namespace qh::village_testing
