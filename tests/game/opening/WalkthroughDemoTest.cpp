// The walkthrough: a new game from the title on input alone, no development run and no progress
// loader. It fails with the demo's line where the game stopped following.
#include "../title/TitleFixture.h"
#include "app/Demo.h"
#include "game/save/ItemName.h"
#include "support/DemoStalls.h"

#include <fstream>
#include <sstream>

namespace qh::title_testing {
namespace {

using Q = QuestName;
using Strings = std::vector<std::string>;

class Walkthrough : public TitleFixture {
protected:
    Walkthrough() { scriptFromBoot = Demo::PathOf("walkthrough").value_or(""); }
};

TEST_F(Walkthrough, PlaysTheStoryInItsOrderOnInputAlone) {
    ASSERT_FALSE(scriptFromBoot.empty()) << "no content/demos/walkthrough.jsonl";
    EXPECT_TRUE(input->errors().empty());
    RunUntil([this] { return input->Finished() || engine().QuitRequested(); }, 1800);
    EXPECT_EQ(qh::testing::DemoStalls(*trace, "walkthrough"), "") << "where the game stopped following";
    EXPECT_TRUE(engine().QuitRequested()) << "the demo ends with its quit";
    EXPECT_EQ(trace->Count("test_progress_loaded"), 0u) << "no progress loader";

    // The quests in the order the story gives them, each once.
    EXPECT_EQ(trace->Strings("quest_completed", "key"),
              (Strings{Q::オープニングを見た, Q::チュートリアルを見た, Q::やくそうを手に入れた, Q::宿のカギを手に入れた,
                       Q::自宅のドアを開けた, Q::つり名人と話した, Q::つりざおをもらう許可を得た, Q::つりざおを手に入れた,
                       Q::つりの極意を聞いた, Q::魚を釣った, Q::魚クエストを受けた, Q::魚を渡した,
                       Q::旦那さんが家に帰った, Q::大工から霧のヒントを貰う, Q::神父から古い言い伝えを聞いた,
                       Q::古い言い伝えを村長に話した}));
    EXPECT_EQ(trace->Strings("scene_loaded", "name"),
              (Strings{"Master", "UI", "Talk", "Title", "Opening_0", "Opening_1", "PlayerHouse", "Village",
                       "ChiefHouse_1F", "ChiefHouse_2F", "ChiefHouse_1F", "Village", "FamilyHouse", "Village",
                       "ChiefHouse_1F"}));

    // The save on disk is the one the game plays on.
    std::ifstream in(dataDir + "/SaveData", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    GameData saved = SaveData::FromFileText(text.str(), StringEncryptor()).GameData;
    for (const char* q : QuestName::All)
        EXPECT_EQ(saved.HasCompletedQuest(q), Progress().HasCompletedQuest(q)) << q;
    EXPECT_EQ(saved.ItemData, (Strings{ItemName::やくそう, ItemName::宿のカギ, ItemName::つりざお}));
}

} // namespace
} // namespace qh::title_testing
