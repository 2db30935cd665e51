// The walkthrough's chapters, each played on its own: content/demos/chapters/NN-name.jsonl. A
// chapter after the first starts from the title's test panel (a development run): its first lines
// load the progress of the stop where the chapter before it ends and jump into the village, then
// come the lines the walkthrough plays. Each chapter must run on input alone, do every quest of the
// loader's steps up to the stop it ends at, and leave them in the save.
#include "../title/TitleFixture.h"
#include "ChapterFiles.h"
#include "game/save/ItemName.h"
#include "support/DemoStalls.h"
#include "support/LoaderProgress.h"
#include "support/SavedFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>

namespace qh::title_testing {
namespace {

using Strings = std::vector<std::string>;

struct Chapter {
    std::string file;                 // content/demos/chapters/NN-name.jsonl
    std::string name;                 // NN-name
    std::optional<double> from;       // the loader's stop it starts at; none: a new game
    std::optional<double> to;         // the stop it ends at; none: the end of the story
    std::string header;               // why a chapter file is not one
};
void PrintTo(const Chapter& c, std::ostream* os) {
    *os << c.name;
}

// "# chapter: 15 -> 20", "# chapter: new -> 15", "# chapter: 59 -> end".
Chapter ReadChapter(const std::filesystem::path& path) {
    Chapter c;
    c.file = path.string();
    c.name = path.stem().string();
    std::ifstream in(path);
    std::string line;
    static const std::regex kHeader(R"(#\s*chapter:\s*(new|[0-9.]+)\s*->\s*(end|[0-9.]+)\s*)");
    bool found = false;
    while (std::getline(in, line) && !line.empty() && line[0] == '#') {
        std::smatch m;
        if (std::regex_match(line, m, kHeader)) {
            found = true;
            if (m[1] != "new")
                c.from = std::stod(m[1]);
            if (m[2] != "end")
                c.to = std::stod(m[2]);
        }
    }
    if (!found)
        c.header = "no '# chapter: FROM -> TO' line in its header";
    return c;
}

// What the loader marks done and no play ever completes: "カゼぐすりの材料を持っているか" is only the
// witch's dialogue variable (the herb and the apple carried), set at every visit to her house.
const std::set<std::string> kOnlyLoaded = {QuestName::カゼぐすりの材料を持っているか};

std::vector<Chapter> Chapters() {
    std::vector<Chapter> out;
    for (const auto& path : ChapterFiles())
        out.push_back(ReadChapter(path));
    return out;
}

class WalkthroughChapters : public TitleFixture, public ::testing::WithParamInterface<Chapter> {
protected:
    WalkthroughChapters() { PlayScriptFromBoot(GetParam().file); }
};

TEST_P(WalkthroughChapters, PlaysItsQuestsOnInputAlone) {
    const Chapter& c = GetParam();
    ASSERT_EQ(c.header, "");
    ASSERT_EQ(developmentRun, c.from.has_value()) << "a chapter from a stop is a development run; the first is not";
    EXPECT_TRUE(input->errors().empty());
    PlayScriptToItsEnd(1800);
    EXPECT_EQ(qh::testing::DemoStalls(*trace, "chapters/" + c.name), "") << "where the game stopped following";
    EXPECT_EQ(trace->Count("test_progress_loaded"), c.from ? 1u : 0u);

    // By its end every quest of the loader's steps up to its last stop is done (a real game may do
    // some earlier than the loader's order: the herb is picked up in the hero's house at once), and
    // none is done twice.
    GameData before = c.from ? qh::testing::LoaderProgressAt(*c.from) : GameData();
    GameData after = qh::testing::LoaderProgressAt(c.to);
    // What the loader did itself is traced in the frame of its load; the chapter's own come after.
    int loadedFrame = -1;
    if (auto loads = trace->Named("test_progress_loaded"); !loads.empty())
        loadedFrame = loads.back().value("frame", 0);
    std::set<std::string> done;
    for (const auto& e : trace->Named("quest_completed"))
        if (e.value("frame", 0) > loadedFrame)
            EXPECT_TRUE(done.insert(e.value("key", "")).second) << e.value("key", "") << " completed twice";
    for (const char* q : QuestName::All) {
        if (after.HasCompletedQuest(q) && !kOnlyLoaded.count(q))
            EXPECT_TRUE(Progress().HasCompletedQuest(q)) << q << " is not done by the chapter's end";
        if (before.HasCompletedQuest(q))
            EXPECT_FALSE(done.count(q)) << q << " was loaded, yet completed again";
    }
    EXPECT_FALSE(done.empty()) << "a chapter that completes nothing";

    // The save on disk is the one the game plays on.
    GameData saved = qh::testing::ReadSaveFileIn(dataDir).GameData;
    for (const char* q : QuestName::All)
        EXPECT_EQ(saved.HasCompletedQuest(q), Progress().HasCompletedQuest(q)) << q;
    EXPECT_EQ(saved.ItemData, Progress().ItemData);
}

INSTANTIATE_TEST_SUITE_P(Chapters, WalkthroughChapters, ::testing::ValuesIn(Chapters()),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum((unsigned char)ch); }, '_');
                             return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WalkthroughChapters);

} // namespace
} // namespace qh::title_testing
