// The keyboard demo: from the title into the village on key lines alone, with the music raised
// on the settings screen and kept in the save.
#include "../title/TitleFixture.h"
#include "app/Demo.h"
#include "support/SavedFile.h"

#include <fstream>

namespace qh::title_testing {
namespace {

// The script is chosen in the constructor because GoogleTest runs SetUp only after it, and the
// demo has to be in place from the boot on.
class KeyboardDemo : public TitleFixture {
protected:
    KeyboardDemo() { PlayDemoFromBoot("keyboard"); }
    void BeforeBoot() override { ::testing::internal::CaptureStdout(); }
    // GoogleTest allows one stdout capture at a time, so the one begun before the boot is ended
    // here and its text dropped; left open, it would break the next test that captures.
    void TearDown() override {
        ::testing::internal::GetCapturedStdout();
        TitleFixture::TearDown();
    }
};

// Reads the script itself, since a playthrough that succeeds does not show whether a tap helped it
// along.
TEST(KeyboardDemoFile, HasNoTapsAndNoPointer) {
    auto file = Demo::PathOf("keyboard");
    ASSERT_TRUE(file) << "no content/demos/keyboard.jsonl";
    std::ifstream in(*file);
    std::string line;
    int keys = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        auto action = nlohmann::json::parse(line);
        EXPECT_FALSE(action.contains("press")) << line;
        EXPECT_FALSE(action.contains("pointer")) << line;
        EXPECT_FALSE(action.contains("axis")) << line;
        // Adds 1 for a line with a key and 0 for any other; the minimum below keeps an empty
        // script from passing.
        keys += action.contains("key");
    }
    EXPECT_GT(keys, 20);
}

TEST_F(KeyboardDemo, PlaysFromTheTitleIntoTheVillageAndKeepsTheMusicVolume) {
    ASSERT_FALSE(scriptFromBoot.empty());
    EXPECT_TRUE(input->errors().empty());
    PlayScriptToItsEnd(900);
    EXPECT_EQ(trace->Count("input_missed"), 0u);
    EXPECT_EQ(trace->Count("input_timeout"), 0u);
    EXPECT_TRUE(engine().QuitRequested()) << "the demo ran to its end";
    // Every panel on the way had the focus.
    std::vector<std::string> panels = trace->Strings("focus", "panel");
    for (const char* panel : {"TitleCanvas", "TutorialCanvas", "MenuCanvas", "ConfigCanvas", "ItemCanvas", "HintCanvas"})
        EXPECT_NE(std::find(panels.begin(), panels.end(), panel), panels.end()) << panel;
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::自宅のドアを開けた));
    EXPECT_GT(Count("scene_loaded", "name", SceneName::VILLAGE), 0u);

    // Read back from the save file and not from the running game, so a volume that was changed but
    // never written fails.
    EXPECT_FLOAT_EQ(qh::testing::ReadSaveFile().ConfigData.BgmVolume, 0.8f);
}

} // namespace
} // namespace qh::title_testing
