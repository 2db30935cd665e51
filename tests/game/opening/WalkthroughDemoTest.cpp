// The walkthrough: a new game from the title to the true ending and back to the title, on input
// alone: no development run and no progress loader. It fails with the demo's line where the game
// stopped following.
#include "../title/TitleFixture.h"
#include "ChapterFiles.h"
#include "app/Demo.h"
#include "game/core/SceneName.h"
#include "game/ui/HintGenerator.h"
#include "support/DemoStalls.h"
#include "support/SavedFile.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace qh::title_testing {
namespace {

using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// The action lines of a demo text (comments and blank lines left out).
Strings ActionLines(const std::string& text, size_t from = 0) {
    Strings out;
    std::istringstream in(text.substr(from));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{')
            out.push_back(line);
    return out;
}

TEST(WalkthroughFile, IsItsChaptersJoined) {
    fs::path demos = fs::path(QH_CONTENT_DIR) / "demos";
    std::vector<fs::path> chapters = ChapterFiles();
    ASSERT_GE(chapters.size(), 2u);
    Strings joined;
    for (const fs::path& c : chapters) {
        std::string text = qh::testing::FileText(c.string());
        size_t mark = text.find("# chapter begins\n");
        ASSERT_NE(mark, std::string::npos) << c;
        Strings lines = ActionLines(text, mark);
        joined.insert(joined.end(), lines.begin(), lines.end());
    }
    EXPECT_EQ(ActionLines(qh::testing::FileText((demos / "walkthrough.jsonl").string())), joined)
        << "run tools/demos/join_walkthrough.py after changing a chapter";
}

class Walkthrough : public TitleFixture {
protected:
    Walkthrough() { PlayDemoFromBoot("walkthrough"); }
};

TEST_F(Walkthrough, PlaysTheWholeStoryOnInputAlone) {
    ASSERT_FALSE(scriptFromBoot.empty()) << "no content/demos/walkthrough.jsonl";
    EXPECT_TRUE(input->errors().empty());
    PlayScriptToItsEnd(3600);
    EXPECT_EQ(qh::testing::DemoStalls(*trace, "walkthrough"), "") << "where the game stopped following";
    EXPECT_TRUE(engine().QuitRequested()) << "the demo ends with its quit";
    EXPECT_EQ(trace->Count("test_progress_loaded"), 0u) << "no progress loader";

    // Every quest of the story's chain, each once, and each when the hint pointed at it: the story's
    // order. Only the herb comes early: the hero finds it in his own house at the start.
    Strings completed = trace->Strings("quest_completed", "key");
    const auto& chain = HintGenerator::Chain();
    GameData sofar;
    for (const std::string& q : completed) {
        auto at = std::find(chain.begin(), chain.end(), q);
        if (at != chain.end() && q != QuestName::やくそうを手に入れた)
            EXPECT_EQ(HintGenerator::CheckProgress(sofar), at - chain.begin()) << q << " done out of the story's order";
        sofar.CompleteQuest(q);
    }
    std::map<std::string, int> times;
    for (const std::string& q : completed)
        ++times[q];
    for (const char* q : chain)
        EXPECT_EQ(times[q], 1) << q;
    for (const auto& [q, n] : times)
        EXPECT_EQ(n, 1) << q << " completed more than once";

    // Every scene of the game, and the end: both endings, then the title.
    Strings scenes = trace->Strings("scene_loaded", "name");
    std::set<std::string> seen(scenes.begin(), scenes.end());
    for (const char* s : SceneName::All)
        EXPECT_TRUE(seen.count(s)) << s << " never loaded";
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(Strings(scenes.end() - 3, scenes.end()), (Strings{"Ending_0", "Ending_1", "Title"}));

    // The save on disk is the one the game played, and its hint says there is nothing left to do.
    GameData saved = qh::testing::ReadSaveFileIn(dataDir).GameData;
    for (const char* q : QuestName::All)
        EXPECT_EQ(saved.HasCompletedQuest(q), Progress().HasCompletedQuest(q)) << q;
    EXPECT_EQ(HintGenerator::CheckProgress(saved), HintGenerator::CLEAR);
}

} // namespace
} // namespace qh::title_testing
