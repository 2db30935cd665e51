// The houses' demos (the witch's, the carpenter's, the chief's and the broken house's): each must
// get through on input alone, from the title's test panel to the end of its quests, and leave them
// in the save file.
#include "../title/TitleFixture.h"
#include "app/Demo.h"
#include "game/core/SceneName.h"
#include "game/events/CharacterPosition.h"
#include "game/save/ItemName.h"
#include "game/save/SaveData.h"
#include "support/SavedFile.h"

#include <optional>

namespace qh::title_testing {
namespace {

// What one demo must show for itself. The last two fields have defaults, so a case may stop after
// lastLine, as the witch's and the carpenter's do; an empty list or nullopt then skips that check.
struct DemoCase {
    struct Placed {
        const char* scene;
        Vec3 at;
        CharacterDirection direction;
    };
    const char* name;
    // Need not be every quest the demo completes: keys missing from this list are ignored when the
    // order is compared.
    std::vector<const char*> questsInOrder; // as the trace shows them, first completions
    std::vector<const char*> itemsSaved;
    const char* lastLine;                   // what the demo prints at its end
    // When given: every place loaded, in order (the title and the fixed scenes left out).
    std::vector<const char*> placesInOrder = {};
    // When given: where the hero is handed over last.
    std::optional<Placed> lastPlaced = std::nullopt;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside DemoCase.
// Failures then show the demo's name instead of raw bytes.
void PrintTo(const DemoCase& c, std::ostream* os) {
    *os << c.name;
}

class HouseDemo : public TitleFixture, public ::testing::WithParamInterface<DemoCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() already works
    // here and the demo is chosen before SetUp runs.
    HouseDemo() { PlayDemoFromBoot(GetParam().name); }
    // Captures from before the boot, so start-up output counts too. GoogleTest allows one stdout
    // capture at a time; the test body ends this one.
    void BeforeBoot() override { ::testing::internal::CaptureStdout(); }
    GameData Saved() const {
        return qh::testing::ReadSaveFileIn(dataDir).GameData;
    }
    // Each key at its first completion, in order.
    std::vector<std::string> FirstCompletions() const {
        // A repeated completion keeps its first place: A, B, A gives A, B.
        std::vector<std::string> out;
        for (auto& key : trace->Strings("quest_completed", "key"))
            if (std::find(out.begin(), out.end(), key) == out.end())
                out.push_back(key);
        return out;
    }
};

// Plays the script to its end first, then judges the finished run by its trace, its printed output
// and the save file.
TEST_P(HouseDemo, PlaysItsQuestsThroughAndSavesThem) {
    const DemoCase& c = GetParam();
    ASSERT_FALSE(scriptFromBoot.empty()) << "no content/demos/" << c.name << ".jsonl";
    EXPECT_TRUE(developmentRun) << "it plays through the test panel";
    EXPECT_TRUE(input->errors().empty());
    PlayScriptToItsEnd(300);
    // Ends the capture and takes the text off the console, which is why the lastLine check prints
    // it again on failure.
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(engine().QuitRequested());
    EXPECT_EQ(trace->Count("input_missed"), 0u);
    EXPECT_EQ(trace->Count("input_timeout"), 0u);

    // Drops unlisted quests, then compares the whole list. With A, B expected, X, A, Y, B passes,
    // while B, A or A alone fails.
    std::vector<std::string> order;
    for (auto& key : FirstCompletions())
        if (std::find(c.questsInOrder.begin(), c.questsInOrder.end(), key) != c.questsInOrder.end())
            order.push_back(key);
    EXPECT_EQ(order, std::vector<std::string>(c.questsInOrder.begin(), c.questsInOrder.end()));
    // Read back from disk, so a quest completed only in memory does not pass.
    GameData saved = Saved();
    for (const char* q : c.questsInOrder)
        EXPECT_TRUE(saved.HasCompletedQuest(q)) << q;
    for (const char* i : c.itemsSaved)
        EXPECT_TRUE(saved.HasItem(i)) << i;
    EXPECT_NE(printed.find(c.lastLine), std::string::npos) << printed;

    // Repeats are kept, unlike with the quests: the chief's demo expects the ground floor twice in
    // a row at its end, as two separate loads.
    if (!c.placesInOrder.empty()) {
        std::vector<std::string> places;
        for (auto& name : trace->Strings("scene_loaded", "name"))
            if (name != SceneName::MASTER && name != SceneName::UI && name != SceneName::TALK &&
                name != SceneName::TITLE)
                places.push_back(name);
        EXPECT_EQ(places, std::vector<std::string>(c.placesInOrder.begin(), c.placesInOrder.end()));
    }
    // Only the last handover counts, and only x and y of its position. The ASSERT guards back(),
    // which is undefined on an empty list.
    if (c.lastPlaced) {
        auto placed = trace->Named("hero_placed");
        ASSERT_FALSE(placed.empty());
        EXPECT_EQ(placed.back()["scene"], c.lastPlaced->scene);
        EXPECT_NEAR(placed.back()["position"][0].get<float>(), c.lastPlaced->at.x, 0.01f);
        EXPECT_NEAR(placed.back()["position"][1].get<float>(), c.lastPlaced->at.y, 0.01f);
        EXPECT_EQ(placed.back()["direction"], (int)c.lastPlaced->direction);
    }
}

// The name serves twice: it picks the script to play and becomes the test's suffix, so it must be
// unique and hold only letters, digits or underscores, hence "brokenhouse" without a space.
INSTANTIATE_TEST_SUITE_P(
    Demos, HouseDemo,
    ::testing::Values(DemoCase{"witch",
                               {QuestName::全ての材料を釜に入れた, QuestName::薪に火をつけた,
                                QuestName::怪しいクスリを手に入れた, QuestName::ニワトリに怪しいクスリを飲ませる,
                                QuestName::ふしぎな水晶を手に入れた},
                               {ItemName::ふしぎな水晶},
                               "Demo over: the witch is herself again."},
                      DemoCase{"carpenter", {QuestName::ハシゴを手に入れた}, {ItemName::ハシゴ}, "Demo over: got the ladder."},
                      DemoCase{"chief",
                               {QuestName::つりざおをもらう許可を得た, QuestName::つりざおを手に入れた,
                                QuestName::古い言い伝えを村長に話した},
                               {ItemName::つりざお},
                               "Demo over: the chief has heard the legend and warns the village.",
                               // up the stairs and down again
                               {SceneName::CHIEF_HOUSE_1F, SceneName::CHIEF_HOUSE_2F, SceneName::CHIEF_HOUSE_1F,
                                SceneName::CHIEF_HOUSE_1F}},
                      DemoCase{"brokenhouse",
                               {QuestName::壊れた家のカギを手に入れた, QuestName::壊れた家のドアを開けた,
                                QuestName::かくれんぼ中の男の子1を見つけた, QuestName::木材を手に入れた},
                               {ItemName::壊れた家のカギ, ItemName::木材},
                               "Demo over: back in the village in front of the broken house.",
                               {SceneName::CHIEF_HOUSE_1F, SceneName::VILLAGE, SceneName::BROKEN_HOUSE,
                                SceneName::VILLAGE},
                               DemoCase::Placed{SceneName::VILLAGE, CharacterPosition::BROKEN_HOUSE_ENTRANCE,
                                                CharacterDirection::DOWN}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qh::title_testing
