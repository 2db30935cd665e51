// The cave demo: from the title's test panel to the cat-teaser, on input alone.
#include "../title/TitleFixture.h"
#include "app/Demo.h"
#include "game/save/ItemName.h"
#include "support/SavedFile.h"

namespace qh::title_testing {
namespace {

class CaveDemo : public TitleFixture {
protected:
    CaveDemo() { PlayDemoFromBoot("cave"); }
    // Where in the trace the first event `name` with field == value stands (npos: nowhere).
    size_t IndexOf(const std::string& name, const std::string& field, const std::string& value) const {
        for (size_t i = 0; i < trace->events.size(); ++i) {
            auto& e = trace->events[i];
            if (e["event"] == name && e.contains(field) && e[field] == value)
                return i;
        }
        return std::string::npos;
    }
};

TEST_F(CaveDemo, StepsTheSwitchesToTheSongAndTakesTheCatTeaser) {
    ASSERT_FALSE(scriptFromBoot.empty()) << "no content/demos/cave.jsonl";
    PlayScriptToItsEnd(300);
    EXPECT_TRUE(engine().QuitRequested());
    EXPECT_EQ(trace->Count("input_missed"), 0u);
    EXPECT_EQ(trace->Count("input_timeout"), 0u);

    // Each step, in order, with the colour it gave; each with its sound.
    std::vector<std::string> steps;
    for (auto& e : trace->Named("floor_switch"))
        steps.push_back(e["name"].get<std::string>() + " " + e["color"].get<std::string>());
    EXPECT_EQ(steps, (std::vector<std::string>{"CenterSwitch RED", "CenterSwitch YELLOW", "UpperLeftSwitch RED",
                                               "UpperRightSwitch RED", "UpperRightSwitch YELLOW",
                                               "UpperRightSwitch GREEN", "LowerRightSwitch RED"}));
    EXPECT_EQ(Count("se", "name", "system_switch"), 7u);

    size_t lastStep = IndexOf("floor_switch", "name", "LowerRightSwitch");
    size_t solved = IndexOf("quest_completed", "key", QuestName::ひみつきちの仕掛けをクリアした);
    size_t trick = IndexOf("block_started", "name", "トリックをクリア");
    size_t rumble = IndexOf("se", "name", "effect_block");
    size_t teaser = IndexOf("quest_completed", "key", QuestName::ねこじゃらしを手に入れた);
    ASSERT_NE(teaser, std::string::npos);
    EXPECT_LT(lastStep, solved);
    EXPECT_LT(solved, trick);
    EXPECT_LT(trick, rumble);
    EXPECT_LT(rumble, teaser);
    EXPECT_EQ(Count("block_started", "name", "トリックをクリア"), 1u);

    // The save file on disk has the item.
    GameData saved = qh::testing::ReadSaveFile().GameData;
    EXPECT_TRUE(saved.HasItem(ItemName::ねこじゃらし));
    EXPECT_TRUE(saved.HasCompletedQuest(QuestName::ひみつきちの仕掛けをクリアした));
    EXPECT_TRUE(saved.HasCompletedQuest(QuestName::かくれんぼクエストをクリアした)) << "the loader's stop 46";
    EXPECT_FALSE(saved.HasCompletedQuest(QuestName::白ネコにねこじゃらしを使った));
}

} // namespace
} // namespace qh::title_testing
