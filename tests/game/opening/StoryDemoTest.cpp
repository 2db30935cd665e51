// The story demo that `make run` plays without a display: it must get through on input alone.
#include "../title/TitleFixture.h"
#include "app/Demo.h"
#include "game/save/ItemName.h"

namespace qh::title_testing {
namespace {

class StoryDemo : public TitleFixture {
protected:
    StoryDemo() { PlayDemoFromBoot("story"); }
    // The demo tells its progress on stdout, a line per step, from the boot on.
    void BeforeBoot() override { ::testing::internal::CaptureStdout(); }
    std::vector<std::string> PrintedLines() {
        std::vector<std::string> lines;
        std::string out = ::testing::internal::GetCapturedStdout(), line;
        for (char c : out) {
            if (c != '\n') {
                line += c;
                continue;
            }
            lines.push_back(line);
            line.clear();
        }
        return lines;
    }
    bool Finished(const std::string& block) const { return Count("block_finished", "name", block) > 0; }
};

TEST_F(StoryDemo, PlaysFromTheTitleIntoTheVillage) {
    ASSERT_FALSE(scriptFromBoot.empty()) << "no content/demos/story.jsonl";
    EXPECT_TRUE(input->errors().empty());
    PlayScriptToItsEnd(900);

    std::vector<std::string> printed = PrintedLines();
    EXPECT_EQ(trace->Count("input_missed"), 0u);
    GameData& p = Progress();
    EXPECT_TRUE(p.HasCompletedQuest(QuestName::オープニングを見た));
    EXPECT_TRUE(p.HasCompletedQuest(QuestName::チュートリアルを見た));
    EXPECT_TRUE(p.HasCompletedQuest(QuestName::やくそうを手に入れた));
    EXPECT_TRUE(p.HasCompletedQuest(QuestName::宿のカギを手に入れた));
    EXPECT_TRUE(p.HasCompletedQuest(QuestName::自宅のドアを開けた));
    EXPECT_EQ(p.ItemData, (std::vector<std::string>{ItemName::やくそう, ItemName::宿のカギ}));
    if (!SceneManager::Current()->HasBuilder(SceneName::VILLAGE))
        GTEST_SKIP() << "the game has no Village scene yet: the demo stops at the hero's front door";
    EXPECT_EQ(trace->Count("input_timeout"), 0u);
    for (const char* villager : {"大工", "門番_左", "門番_右"})
        EXPECT_TRUE(Finished(villager)) << villager;
    EXPECT_TRUE(engine().QuitRequested());
    // Every step that says what it did was met, in order: the first line and the last.
    ASSERT_EQ(printed.size(), 16u);
    EXPECT_EQ(printed.front(), "Title screen: no saved game yet, so Continue is off.");
    EXPECT_EQ(printed.back(), "Demo over: three villagers met.");
}

} // namespace
} // namespace qh::title_testing
