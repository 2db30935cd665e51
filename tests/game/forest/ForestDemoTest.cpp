// The forest's three demos must get through on input alone, from the title's test panel on.
#include "../title/TitleFixture.h"
#include "app/Demo.h"
#include "game/events/CharacterPosition.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "support/SavedFile.h"

#include <functional>

namespace qh::title_testing {
namespace {

using Q = QuestName;
using I = ItemName;
using qh::testing::TraceLog;

// One demo and its verdict. The name selects the script to play and also becomes the test's
// suffix, so it has to be unique and fit for a test name.
struct DemoCase {
    const char* name;
    // What the run must have shown, checked on the trace, the progress and the save file.
    std::function<void(const TraceLog&, const GameData& live, const GameData& saved)> check;
};
void PrintTo(const DemoCase& c, std::ostream* os) {
    *os << c.name;
}

// Position of the first matching event, or SIZE_MAX if there is none. An event without the field
// reads as an empty string, and the field must hold text wherever that kind of event carries it.
// Comparing two positions tells which event came first.
size_t IndexOf(const TraceLog& t, const std::string& event, const std::string& field, const std::string& value) {
    for (size_t i = 0; i < t.events.size(); ++i)
        if (t.events[i]["event"] == event && t.events[i].value(field, "") == value)
            return i;
    return SIZE_MAX;
}

std::vector<std::string> Scenes(const TraceLog& t) {
    return t.Strings("scene_loaded", "name");
}

const DemoCase kDemos[] = {
    {"forest",
     [](const TraceLog& t, const GameData& live, const GameData& saved) {
         for (const char* q : {Q::木を切った, Q::フシギノコを手に入れた, Q::入れ歯を手に入れた, Q::池のヌシを手に入れた}) {
             EXPECT_NE(IndexOf(t, "quest_completed", "key", q), SIZE_MAX) << q;
             // The trace shows that the quest was completed during this run, the save file that it
             // was also written to disk; neither follows from the other.
             EXPECT_TRUE(saved.HasCompletedQuest(q)) << q;
         }
         for (const char* item : {I::フシギノコ, I::入れ歯, I::池のヌシ}) {
             EXPECT_TRUE(live.HasItem(item)) << item;
             EXPECT_TRUE(saved.HasItem(item)) << item;
         }
         EXPECT_FALSE(saved.HasItem(I::ミミズ)) << "the worm went on the hook";
     }},
    {"forestdeath",
     [](const TraceLog& t, const GameData&, const GameData& saved) {
         // First occurrences, compared further down as one chain: failure, stench, grave,
         // game-over sound, death block, village.
         size_t fail = IndexOf(t, "block_started", "name", "フシギノコ 失敗");
         size_t smell = IndexOf(t, "se", "name", "effect_bad_smell");
         size_t grave = IndexOf(t, "se", "name", "effect_fall_grave");
         size_t over = IndexOf(t, "se", "name", "system_gameover");
         size_t death = IndexOf(t, "block_started", "name", "死亡");
         size_t village = IndexOf(t, "scene_loaded", "name", "Village");
         // A missing event is SIZE_MAX, the largest value. Once the village is known to be found,
         // the strict comparisons below also fail for any earlier event that is missing, since
         // SIZE_MAX is less than nothing.
         ASSERT_NE(village, SIZE_MAX);
         EXPECT_LT(fail, smell);
         EXPECT_LT(smell, grave);
         EXPECT_LT(grave, over);
         EXPECT_LT(over, death);
         EXPECT_LT(death, village);
         // The last placing is the one that tells where the run left the hero.
         auto placed = t.Named("hero_placed").back();
         EXPECT_EQ(placed["scene"], "Village");
         EXPECT_FLOAT_EQ(placed["position"][0].get<float>(), CharacterPosition::VILLAGE_REVIVAL.x);
         EXPECT_FLOAT_EQ(placed["position"][1].get<float>(), CharacterPosition::VILLAGE_REVIVAL.y);
         EXPECT_EQ(placed["direction"], (int)CharacterDirection::UP);
         // What stop 17 and the tree gave is all still there; the mushroom was not won.
         for (const char* q : {Q::オノを手に入れた, Q::スイカを手に入れた, Q::木を切った})
             EXPECT_TRUE(saved.HasCompletedQuest(q)) << q;
         for (const char* item : {I::オノ, I::スイカ})
             EXPECT_TRUE(saved.HasItem(item)) << item;
         EXPECT_FALSE(saved.HasItem(I::フシギノコ));
     }},
    {"maze",
     [](const TraceLog& t, const GameData&, const GameData&) {
         std::vector<std::string> scenes = Scenes(t);
         // The last six scenes, whatever came before them: of nine loaded, those at index 3 to 8.
         // The min keeps the start inside the list when fewer were loaded, so a short run fails
         // the comparison instead of reading out of range.
         std::vector<std::string> route(scenes.end() - std::min<size_t>(scenes.size(), 6), scenes.end());
         EXPECT_EQ(route, (std::vector<std::string>{"Forest", "LostForest_1", "LostForest_2", "LostForest_3",
                                                   "LostForest_4", "LostForestFinal"}));
     }},
};

class ForestDemos : public TitleFixture, public ::testing::WithParamInterface<DemoCase> {
protected:
    // The demo is chosen in the constructor, which runs before SetUp; the test parameter can
    // already be read there.
    ForestDemos() { PlayDemoFromBoot(GetParam().name); }
};

TEST_P(ForestDemos, PlaysThroughOnInputAlone) {
    // Without a script there is nothing to play, so the test stops here and names the file it
    // wanted.
    ASSERT_FALSE(scriptFromBoot.empty()) << "no content/demos/" << GetParam().name << ".jsonl";
    PlayScriptToItsEnd(900);
    EXPECT_TRUE(engine().QuitRequested()) << "the demo ends with its quit";
    // Reaching the quit is not enough: a run that timed out on a wait or missed an input on the
    // way must fail too.
    EXPECT_EQ(trace->Count("input_timeout"), 0u);
    EXPECT_EQ(trace->Count("input_missed"), 0u);
    // Read back from disk after the run, so the checks see what was really written and not the
    // progress in memory.
    SaveData saved = qh::testing::ReadSaveFileIn(dataDir);
    GetParam().check(*trace, Progress(), saved.GameData);
}

INSTANTIATE_TEST_SUITE_P(Demos, ForestDemos, ::testing::ValuesIn(kDemos),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qh::title_testing
