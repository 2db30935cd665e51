/*
 * Checks how the quests done in a GameData turn into a row number of the hint table. The tests
 * build progress from sets of indices into HintGenerator::Chain() and compare what CheckProgress
 * returns. The last test pins the chain itself, its size, order and relation to QuestName::All,
 * because the row numbers are positions in it.
 */
#include "game/ui/HintGenerator.h"
#include "game/save/GameData.h"
#include "game/save/QuestName.h"

#include <gtest/gtest.h>

#include <set>

using namespace qh;

namespace {

// Indices count from 0 along the chain, so each must lie in 0 to 67.
GameData WithChainDone(const std::set<int>& done) {
    GameData g;
    for (int n : done)
        g.CompleteQuest(HintGenerator::Chain()[n]);
    return g;
}

// Both ends are included: Range(0, 9) holds ten indices. With from above to the set is empty.
std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i)
        s.insert(i);
    return s;
}

std::set<int> Union(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The first gap decides, whatever is done after it: with 0 and 2-67 done, quest 1 is missing and
// the row is 1. Only a chain without a gap gives CLEAR.
TEST(HintGeneratorTest, TheFirstQuestOfTheChainNotDoneGivesTheRow) {
    struct Case {
        const char* what;
        std::set<int> done;
        int row;
    } cases[] = {
        {"a new game", {}, 0},
        {"the key found", {0}, 1},
        {"0-9 done, 10 missing, 11-40 done", Union(Range(0, 9), Range(11, 40)), 10},
        {"a later quest never skips an earlier one", Union({0}, Range(2, 67)), 1},
        {"all but the sword", Range(0, 66), 67},
        {"the whole chain", Range(0, 67), HintGenerator::CLEAR},
        {"only the sword", {67}, 0},
        {"0-65 and the sword", Union(Range(0, 65), {67}), 66},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HintGenerator::CheckProgress(WithChainDone(c.done)), c.row) << c.what;
}

TEST(HintGeneratorTest, QuestsOutsideTheChainNeverMoveTheHint) {
    const char* skipped[] = {QuestName::オープニングを見た,
                             QuestName::チュートリアルを見た,
                             QuestName::全ての材料を釜に入れた,
                             QuestName::ふしぎな水晶を手に入れた,
                             QuestName::カゼぐすりの材料を持っているか,
                             QuestName::森の魔物の話を聞いた,
                             QuestName::呪われた剣を装備した,
                             QuestName::はがねの剣を手に入れた};
    GameData g;
    for (auto* q : skipped)
        g.CompleteQuest(q);
    EXPECT_EQ(HintGenerator::CheckProgress(g), 0);
    GameData h = WithChainDone(Range(0, 20));
    for (auto* q : skipped)
        h.CompleteQuest(q);
    EXPECT_EQ(HintGenerator::CheckProgress(h), 21);
}

TEST(HintGeneratorTest, TheChainIsEveryStoredQuestButTheSkippedOnes) {
    std::set<std::string> chain(HintGenerator::Chain().begin(), HintGenerator::Chain().end());
    EXPECT_EQ(chain.size(), 68u) << "no quest twice";
    EXPECT_EQ(QuestName::All.size() - chain.size(), 8u);
    // The difference in size alone would let a misspelt name through, so each entry is looked up
    // by its text.
    for (auto* q : HintGenerator::Chain())
        EXPECT_NE(std::find(QuestName::All.begin(), QuestName::All.end(), std::string(q)),
                  QuestName::All.end())
            << q;
    // Size and membership say nothing about order, so a few positions are fixed by name.
    EXPECT_STREQ(HintGenerator::Chain()[0], "宿のカギを手に入れた");
    EXPECT_STREQ(HintGenerator::Chain()[10], "大工から霧のヒントを貰う");
    EXPECT_STREQ(HintGenerator::Chain()[34], "池のヌシを釜に入れた");
    EXPECT_STREQ(HintGenerator::Chain()[35], "かくれんぼ中の女の子1を見つけた");
    EXPECT_STREQ(HintGenerator::Chain()[67], "剣士にはがねの剣を渡した");
}

} // namespace
