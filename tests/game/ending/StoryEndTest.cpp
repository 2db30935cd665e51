// The end of the story as a player who only taps through the lines sees it: from the final
// battle's true route through the village's celebration and the epilogue back to the title,
// with the save exactly as the battle found it, and a continue that still works afterwards.
#include "EndingFixture.h"
#include "game/story/Ending_0.h"
#include "game/story/Ending_1.h"

#include <algorithm>

namespace qh::ending_testing {
namespace {

using CP = CharacterPosition;

class StoryEndTest : public EndingFixture {
protected:
    StoryEndTest() : EndingFixture(SceneName::LOST_FOREST_FINAL, CP::LOST_FOREST_FINAL, CharacterDirection::UP) {}
    // The blocks started while `scene` was the content scene.
    std::vector<std::string> BlocksOf(const std::string& scene, const std::string& next) const {
        double from = TimeOf("scene_loaded", "name", scene), to = TimeOf("scene_loaded", "name", next);
        std::vector<std::string> blocks;
        for (auto& e : trace->Named("block_started")) {
            double t = e.value("t", 0.0);
            if (t >= from && t < to)
                blocks.push_back(e["name"].get<std::string>());
        }
        return blocks;
    }
    static bool Has(const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
};

TEST_F(StoryEndTest, TappingThroughTheTrueRouteEndsAtTheTitleWithTheSaveAsItWas) {
    const GameData before = Progress();
    ASSERT_EQ(before, StorySoFar());
    size_t saves = trace->Count("save_written");

    ASSERT_TRUE(ReadUntil([] { return Loaded(SceneName::TITLE) && Title() && Title()->IsStarted(); }, 600));

    // The battle, the celebration, the epilogue, the title, and nothing else.
    EXPECT_EQ(trace->Strings("scene_loaded", "name"),
              (std::vector<std::string>{"Master", "UI", "Talk", "LostForestFinal", "Ending_0", "Ending_1", "Title"}));
    // The celebration's blocks the script starts, in order; the farewell's talk is the last.
    std::vector<std::string> village = BlocksOf(SceneName::ENDING_0, SceneName::ENDING_1);
    for (const char* block : {Ending_0::CHART_0, Ending_0::CHART_1, Ending_0::CHART_3})
        EXPECT_TRUE(Has(village, block)) << block;
    EXPECT_EQ(village.front(), Ending_0::CHART_0);
    EXPECT_LT(std::find(village.begin(), village.end(), Ending_0::CHART_1),
              std::find(village.begin(), village.end(), Ending_0::CHART_3));
    EXPECT_EQ(village.back(), Ending_0::CHART_5);
    std::vector<std::string> epilogue = BlocksOf(SceneName::ENDING_1, SceneName::TITLE);
    EXPECT_EQ(epilogue.front(), Ending_1::CHART_0);
    EXPECT_EQ(epilogue.back(), Ending_1::CHART_1);
    // Each scene got the hero handed over where and facing as its caller said.
    auto placed = trace->Named("hero_placed");
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1]["scene"], SceneName::ENDING_0);
    EXPECT_EQ(placed[1]["direction"], (int)CharacterDirection::DOWN);
    EXPECT_EQ(placed[2]["scene"], SceneName::ENDING_1);
    EXPECT_EQ(placed[2]["direction"], (int)CharacterDirection::UP);
    EXPECT_FLOAT_EQ(placed[2]["position"][0].get<float>(), CP::ENDING_1_INIT.x);

    // Saved at the switches, and saved unchanged: in memory and on disk.
    EXPECT_GT(trace->Count("save_written"), saves);
    EXPECT_EQ(Progress(), before);
    EXPECT_EQ(SavedOnDisk(), before);

    // The title offers to continue, and continuing still works after the end.
    ASSERT_NE(Title()->_continueButton.Get(), nullptr);
    EXPECT_TRUE(Title()->_continueButton->IsInteractable());
    Tap("ContinueButton");
    ASSERT_TRUE(RunUntil([] { return Loaded(SceneName::PLAYER_HOUSE) && Hero() && Hero()->IsBehavior(); }, 15));
    EXPECT_NEAR(Hero()->Position().x, CP::PLAYER_HOUSE_INIT.x, 0.01f);
    EXPECT_NEAR(Hero()->Position().y, CP::PLAYER_HOUSE_INIT.y, 0.01f);
    EXPECT_EQ(Progress(), before);
}

} // namespace
} // namespace qh::ending_testing
