// The secret base's people and things: the children's riddle, the barrel and the pot, and the
// cat-teaser behind the stone block, reached on the real map through real input.
#include "CaveFixture.h"

#include "game/events/SearchEvent.h"
#include "support/DialogueCommands.h"
#include "support/SavedFile.h"

namespace qh::cave_testing {
namespace {

class CaveTalk : public CaveFixture {
protected:
    bool Has(const std::vector<std::string>& all, const std::string& one) const {
        return std::find(all.begin(), all.end(), one) != all.end();
    }
};

// The script starts these blocks and the blocks call the script back by name: a typo on either
// side would leave a child silent or the block where it stands.
TEST_F(CaveTalk, EveryBlockTheSceneStartsAndEveryOperationABlockCallsExists) {
    EnterCave();
    for (const char* b : {"女の子1", "女の子2", "男の子", "タル", "つぼ", "ねこじゃらし", "トリックをクリア"})
        EXPECT_NE(C()->StageFlowchart->FindBlock(b), nullptr) << b;
    auto calls = qh::testing::DialogueCommands(*C()->StageFlowchart);
    for (const char* needed : {"InactiveBlock", "GetNekojarashi", "DestroyNekojarashi"})
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](auto& c) { return c.first == needed; }))
            << "no block calls " << needed;
    for (auto& [name, line] : calls)
        EXPECT_TRUE(C()->HasOperation(name)) << "Cave.yarn:" << line << " calls " << name;
    size_t zones = 0;
    for (SearchEvent* z : SceneManager::Current()->FindObjectsOfType<SearchEvent>())
        for (auto& op : z->Event().OperationNames()) {
            ++zones;
            EXPECT_TRUE(C()->HasOperation(op)) << z->gameObject()->name() << " calls " << op;
        }
    EXPECT_EQ(zones, 6u) << "three children, the barrel, the pot and the cat-teaser";
}

struct TalkCase {
    const char* block;
    Vec2 standAt;
    Vec2 face;
    const char* firstLine;
};

void PrintTo(const TalkCase& c, std::ostream* os) {
    *os << c.block;
}

class CaveZone : public CaveTalk, public ::testing::WithParamInterface<TalkCase> {};

// Walked up to, faced and searched, each one says its piece; the puzzle is not touched on the way.
TEST_P(CaveZone, AnswersTheSearchButton) {
    const TalkCase& c = GetParam();
    EnterCave();
    GoAbove(c.standAt.x, c.standAt.y);
    Face(c.face.x, c.face.y);
    ASSERT_TRUE(Search()) << "nothing to search here";
    EXPECT_EQ(BlocksStarted(), (std::vector<std::string>{c.block}));
    ASSERT_TRUE(ReadUntil([&] { return !Said().empty(); }, 5));
    EXPECT_EQ(Said().front(), c.firstLine);
    while (Menu().IsShow() || !Hero()->IsBehavior()) {
        if (Menu().IsShow())
            ASSERT_TRUE(Choose(0));
        ASSERT_TRUE(ReadOn());
    }
    for (auto& s : MapSwitches())
        EXPECT_EQ(Switch(s.name)->GetSwitchColor(), Color_::NONE) << s.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cave, CaveZone,
    ::testing::Values(TalkCase{"女の子1", {-128, -8}, {0, 1}, "ひみつきちの合言葉の歌、聞きたい？"},
                      TalkCase{"男の子", {64, 16}, {0, 1}, "ようこそ、ぼくたちのひみつきちへ！"},
                      TalkCase{"女の子2", {92, -56}, {1, 0}, "合言葉の歌の、つづきを教えてあげる。"},
                      TalkCase{"タル", {-104, -128}, {-1, 0}, "タルの中には、木の実がぎっしりつまっている。"},
                      TalkCase{"つぼ", {106, 44}, {1, 0}, "つぼの中に、つるつるの石がたくさん入っている。"}),
    [](const auto& info) { return std::to_string(info.index); });

// The song the two girls sing is the answer: the colours it names are the map's targets.
TEST_F(CaveTalk, TheChildrensSongNamesEveryTarget) {
    EnterCave();
    GoTo(-128, -8);
    Face(0, 1);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    ASSERT_TRUE(Menu().IsShow());
    ASSERT_TRUE(Choose(0));
    ASSERT_TRUE(ReadOn());
    GoTo(92, -56);
    Face(1, 0);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    // The verses, in the order of the answer: upper left, upper right, centre, lower left, lower right.
    const char* colourWords[] = {"りんご", "はっぱ", "ひよこ", "ゆき", "いちご"};
    const Color_ meant[] = {Color_::RED, Color_::GREEN, Color_::YELLOW, Color_::NONE, Color_::RED};
    std::vector<std::string> verses;
    for (auto& line : Said())
        if (line.find("♪") != std::string::npos)
            verses.push_back(line);
    ASSERT_EQ(verses.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NE(verses[i].find(colourWords[i]), std::string::npos) << verses[i];
        EXPECT_EQ(Switch(MapSwitches()[i].name)->_correctColor, meant[i]) << MapSwitches()[i].name;
    }
}

TEST_F(CaveTalk, TheCatTeaserIsTakenOnceFromBehindTheBlock) {
    EnterCave({QuestName::ひみつきちの仕掛けをクリアした});
    ASSERT_FALSE(BlockShown());
    ASSERT_TRUE(C()->_nekojarashi->activeSelf());
    // Up the passage and turned to it, beside it.
    GoTo(-8, FREE_ROW_Y);
    WalkAlong(false, 126);
    Face(1, 0);
    ASSERT_TRUE(Search());
    EXPECT_EQ(BlocksStarted(), (std::vector<std::string>{"ねこじゃらし"}));
    ASSERT_TRUE(ReadOn());
    EXPECT_FALSE(C()->_nekojarashi->activeSelf());
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::ねこじゃらしを手に入れた));
    EXPECT_TRUE(Has(Sounds(), "system_item_get"));
    GameData saved = qh::testing::ReadSaveFile().GameData;
    EXPECT_TRUE(saved.HasCompletedQuest(QuestName::ねこじゃらしを手に入れた));
    EXPECT_TRUE(saved.HasItem(ItemName::ねこじゃらし));
    // Nothing left to search where it lay.
    EXPECT_FALSE(Search());

    LeaveAndComeBack();
    EXPECT_FALSE(C()->_nekojarashi->activeSelf());
    EXPECT_FALSE(BlockShown());
    EXPECT_EQ(Progress().ItemData, (std::vector<std::string>{ItemName::ねこじゃらし})) << "taken once";
}

// After the trick, within the same visit, the children know it is solved.
TEST_F(CaveTalk, TheBoyOwnsUpOnceTheBlockHasMoved) {
    EnterCave();
    StepAllToTargetBut();
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Has(Said(), "おくをふさいでいた大岩が動いた！"));
    GoAbove(64, 16);
    Face(0, 1);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(Has(Said(), "まさか、ほんとうに大岩を動かしちゃうなんて！"));
}

} // namespace
} // namespace qh::cave_testing
