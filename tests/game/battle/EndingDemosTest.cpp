// The three endings that end in the church, each played from the title's test panel on input
// alone: the progress loaded up to a stop, the final battle (through the maze, or by the panel's
// jump), every line tapped through, the death, the revival in the village, and the item list.
#include "../title/TitleFixture.h"
#include "app/Demo.h"
#include "game/events/CharacterPosition.h"
#include "game/ui/TitleSceneManager.h"
#include "support/DemoStalls.h"
#include "support/LoaderProgress.h"
#include "support/SavedFile.h"


namespace qh::title_testing {
namespace {

using qh::testing::TraceLog;
using Strings = std::vector<std::string>;

struct EndingDemo {
    const char* name;
    double stop;          // the loader's stop the demo types in
    Strings scenesBefore; // the scenes walked through to the battle
    Strings blocks;       // the battle's blocks up to the death, in order
};
void PrintTo(const EndingDemo& c, std::ostream* os) {
    *os << c.name;
}

const EndingDemo kDemos[] = {
    {"worstend", 17, {"Forest", "LostForest_1", "LostForest_2", "LostForest_3", "LostForest_4"},
     {"ボス 会話 0", "死亡"}},
    {"badend", 56, {}, {"ボス 会話 0", "バッドエンド 0", "バッドエンド 1", "死亡"}},
    {"curseend", 62, {}, {"ボス 会話 0", "呪いエンド 0", "呪いエンド 1", "死亡"}},
};

class EndingDemos : public TitleFixture, public ::testing::WithParamInterface<EndingDemo> {
protected:
    EndingDemos() { PlayDemoFromBoot(GetParam().name); }
};

TEST_P(EndingDemos, DiesRevivesInTheVillageAndKeepsEverything) {
    const EndingDemo& demo = GetParam();
    ASSERT_FALSE(scriptFromBoot.empty()) << "no content/demos/" << demo.name << ".jsonl";
    PlayScriptToItsEnd(600);
    EXPECT_TRUE(engine().QuitRequested()) << "the demo ends with its quit";
    EXPECT_EQ(qh::testing::DemoStalls(*trace, demo.name), "") << "where the game stopped following";

    // The way to the battle, the battle, and the village after it.
    Strings scenes = trace->Strings("scene_loaded", "name");
    Strings way = demo.scenesBefore;
    way.push_back("LostForestFinal");
    way.push_back("Village");
    ASSERT_GE(scenes.size(), way.size());
    EXPECT_EQ(Strings(scenes.end() - way.size(), scenes.end()), way);
    Strings blocks = trace->Strings("block_started", "name");
    Strings battle;
    for (const std::string& b : blocks)
        if (std::find(demo.blocks.begin(), demo.blocks.end(), b) != demo.blocks.end() &&
            (battle.empty() || battle.back() != b))
            battle.push_back(b);
    EXPECT_EQ(battle, demo.blocks);
    auto placed = trace->Named("hero_placed").back();
    EXPECT_EQ(placed["scene"], "Village");
    EXPECT_FLOAT_EQ(placed["position"][0].get<float>(), CharacterPosition::VILLAGE_REVIVAL.x);
    EXPECT_FLOAT_EQ(placed["position"][1].get<float>(), CharacterPosition::VILLAGE_REVIVAL.y);
    EXPECT_EQ(Count("ui_panel", "name", "ItemPanel"), 2u) << "the last look opens and closes the item list";

    // Nothing lost: the save after the death holds every quest and item of the stop.
    GameData saved = qh::testing::ReadSaveFileIn(dataDir).GameData;
    GameData loaded = qh::testing::LoaderProgressAt(demo.stop);
    ASSERT_FALSE(loaded.ItemData.empty());
    for (const char* q : QuestName::All)
        EXPECT_EQ(saved.HasCompletedQuest(q), loaded.HasCompletedQuest(q)) << q;
    EXPECT_EQ(saved.ItemData, loaded.ItemData);
    EXPECT_EQ(Progress().ItemData, loaded.ItemData);
}

INSTANTIATE_TEST_SUITE_P(Demos, EndingDemos, ::testing::ValuesIn(kDemos),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qh::title_testing
