/*
 * Pins down the progress held in memory: quest flags, carried items, gold and settings. Quest
 * flags live in an insertion-ordered dictionary whose table size and change counter are tested as
 * strictly as its entries, since the quest stream has to match reference files byte for byte.
 * Items are a plain list that allows repeats, and settings are a separate record that a progress
 * reset leaves alone.
 */
#include "game/save/ConfigData.h"
#include "game/save/GameData.h"
#include "game/save/ItemName.h"
#include "game/save/PreferencesExtension.h"
#include "game/save/QuestDictionary.h"
#include "game/save/QuestName.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>

using namespace qh;

TEST(GameDataQuests, AbsentIsFalseCompletionSticksAndRepeatsChangeNothing) {
    GameData g;
    EXPECT_FALSE(g.HasCompletedQuest(QuestName::オノを手に入れた));
    g.CompleteQuest(QuestName::オノを手に入れた);
    EXPECT_TRUE(g.HasCompletedQuest(QuestName::オノを手に入れた));
    g.CompleteQuest(QuestName::オノを手に入れた);
    EXPECT_TRUE(g.HasCompletedQuest(QuestName::オノを手に入れた));
    // The second completion found the key already there and added no entry.
    EXPECT_EQ(g.QuestData.Count(), 1u);
    EXPECT_FALSE(g.HasCompletedQuest(QuestName::木を切った));
}

TEST(GameDataQuests, KeysCompareOrdinally) {
    GameData g;
    g.CompleteQuest("Key");
    EXPECT_FALSE(g.HasCompletedQuest("key"));
    EXPECT_FALSE(g.HasCompletedQuest("Key "));
    // Same look, different code points: half-width vs full-width digit.
    g.CompleteQuest(QuestName::メモ1を見た);
    EXPECT_FALSE(g.HasCompletedQuest("メモ１を見た"));
}

TEST(GameDataItems, ListIsAMultisetInOrderOfAcquisition) {
    GameData g;
    g.AddItem(ItemName::宿のカギ);
    g.AddItem(ItemName::魚);
    g.AddItem(ItemName::スイカ);
    g.AddItem(ItemName::魚);
    // "アユ" is the stored value of ItemName::魚, so text and constant find the same item; of the
    // copies at 1 and 3 the first is reported, and it is also the one removed next.
    EXPECT_EQ(g.CheckItemIndex("アユ"), 1);
    g.RemoveItem("アユ");
    EXPECT_TRUE(g.HasItem("アユ"));
    EXPECT_EQ(g.CheckItemIndex("アユ"), 2) << "the remaining entry, after スイカ";
    EXPECT_EQ(g.ItemData, (std::vector<std::string>{"宿のカギ", "スイカ", "アユ"}));
}

TEST(GameDataItems, ItemNotCarriedIsMinusOneAndRemovingItChangesNothing) {
    GameData g;
    g.AddItem(ItemName::オノ);
    EXPECT_EQ(g.CheckItemIndex(ItemName::マッチ), -1);
    EXPECT_FALSE(g.HasItem(ItemName::マッチ));
    g.RemoveItem(ItemName::マッチ);
    EXPECT_EQ(g.ItemData, std::vector<std::string>{"オノ"});
}

TEST(GameDataGold, ComparesAndWrapsAsThirtyTwoBitInteger) {
    GameData g;
    // HasGold means "at least", so an empty purse has 0 gold; with 5 gold, 5 passes and 6 does
    // not.
    EXPECT_TRUE(g.HasGold(0));
    g.IncrementGold(5);
    EXPECT_TRUE(g.HasGold(5));
    EXPECT_FALSE(g.HasGold(6));
    g.DecrementGold(8);
    EXPECT_EQ(g.HaveGold, -3) << "no lower bound";
    g.ResetGold();
    g.IncrementGold(INT_MAX);
    // Signed overflow is undefined in C++, so a plain int addition would not guarantee the wrap to
    // INT_MIN expected here.
    g.IncrementGold(1);
    EXPECT_EQ(g.HaveGold, INT_MIN);
    g.DecrementGold(1);
    EXPECT_EQ(g.HaveGold, INT_MAX);
}

TEST(GameDataReset, ClearsProgressButNotTheSettings) {
    ConfigData c;
    c.SetFrameRate(30);
    GameData g;
    g.CompleteQuest(QuestName::オープニングを見た);
    g.AddItem(ItemName::オノ);
    g.IncrementGold(9);
    g.Reset();
    EXPECT_EQ(g.QuestData.Count(), 0u);
    EXPECT_FALSE(g.HasCompletedQuest(QuestName::オープニングを見た));
    EXPECT_TRUE(g.ItemData.empty());
    EXPECT_EQ(g.HaveGold, 0);
    EXPECT_EQ(c.FrameRate, 30);
}

TEST(ConfigDataTest, NewRecordHoldsTheDefaultsAndSettersStoreAnything) {
    ConfigData c;
    EXPECT_EQ(c.FrameRate, 60);
    // Compared exactly, with the f suffix needed: the double 0.7 is a different number from the
    // float 0.7f.
    EXPECT_EQ(c.BgmVolume, 0.7f);
    EXPECT_EQ(c.SeVolume, 0.7f);
    EXPECT_FALSE(c.IsMutedBgm);
    EXPECT_FALSE(c.IsMutedSe);
    EXPECT_EQ(c.ControllerType, "FixedJoystick");

    // Volumes outside 0 to 1 and a frame rate of 0 are kept as given; the setters do not clamp, so
    // code that uses these values cannot assume a range.
    c.SetBgmVolume(3.5f);
    c.SetSeVolume(-1.f);
    c.SetControllerType("Keyboard");
    c.SetFrameRate(0);
    c.SetBgmMute(true);
    c.SetSeMute(true);
    EXPECT_EQ(c.BgmVolume, 3.5f);
    EXPECT_EQ(c.SeVolume, -1.f);
    EXPECT_EQ(c.ControllerType, "Keyboard");
    EXPECT_EQ(c.FrameRate, 0);
    EXPECT_TRUE(c.IsMutedBgm && c.IsMutedSe);
}

TEST(KeyStrings, StoredValuesThatDifferFromTheirNames) {
    // Saves hold these values, not the constants' names, so changing a value would cut existing
    // saves off from their flags or items.
    EXPECT_STREQ(QuestName::オープニングを見た, "オープニング");
    EXPECT_STREQ(QuestName::チュートリアルを見た, "チュートリアル");
    EXPECT_STREQ(ItemName::魚, "アユ");
    EXPECT_STREQ(ItemName::つりざお, "釣りざお");
    EXPECT_STREQ(ItemName::怪しいクスリ, "怪しいくすり");
}

TEST(KeyStrings, CountsAndNoTwoConstantsShareAValue) {
    std::set<std::string> quests(QuestName::All.begin(), QuestName::All.end());
    std::set<std::string> items(ItemName::All.begin(), ItemName::All.end());
    // The list and the set built from it have the same size only if no value occurs twice.
    EXPECT_EQ(QuestName::All.size(), 76u);
    EXPECT_EQ(quests.size(), 76u);
    EXPECT_EQ(ItemName::All.size(), 24u);
    EXPECT_EQ(items.size(), 24u);
    EXPECT_STREQ(QuestName::All.front(), "オープニング");
    EXPECT_STREQ(QuestName::All.back(), "剣士にはがねの剣を渡した");
}

// The bucket-table size and change counter grow as in the runtime that wrote the reference
// files (12 adds: 17, 76 adds: 89; a clear keeps the table).
TEST(QuestDictionaryTest, BookkeepingFollowsTheOriginalRuntime) {
    struct Step {
        int adds;
        int hashSize;
    };
    // The rows sit on both sides of each growth: 3 keys fit a table of 3, and the fourth moves it
    // to 7. Later growth shows at 8, 18, 38 and 90 adds, one more than 7, 17, 37 and 89 slots, and
    // each new size is more than twice the old.
    for (Step s : {Step{0, 0}, Step{1, 3}, Step{3, 3}, Step{4, 7}, Step{8, 17}, Step{12, 17}, Step{18, 37},
                   Step{38, 89}, Step{76, 89}, Step{90, 197}}) {
        QuestDictionary d;
        for (int i = 0; i < s.adds; ++i)
            d.AddOrReplace("k" + std::to_string(i), true);
        EXPECT_EQ(d.HashSize(), s.hashSize) << s.adds << " adds";
        EXPECT_EQ(d.Version(), s.adds);
    }
    QuestDictionary d;
    for (int i = 0; i < 3; ++i)
        d.AddOrReplace("k" + std::to_string(i), true);
    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_EQ(d.HashSize(), 3) << "cleared, table kept";
    // Three adds and one clear make four changes.
    EXPECT_EQ(d.Version(), 4);
    d.Clear();
    EXPECT_EQ(d.Version(), 4) << "clearing an empty dictionary is no change";
}

TEST(QuestDictionaryTest, InsertionOrderAndOverwriteInPlace) {
    QuestDictionary d;
    d.AddOrReplace("b", true);
    d.AddOrReplace("a", false);
    // Overwriting keeps the entry's place, so "b" stays ahead of "a" with its new value.
    d.AddOrReplace("b", false);
    // TryAdd refuses a key that is present and leaves its value alone, so "a" stays false.
    EXPECT_FALSE(d.TryAdd("a", true));
    ASSERT_EQ(d.Count(), 2u);
    EXPECT_EQ(d.Entries()[0], (QuestDictionary::Entry{"b", false}));
    EXPECT_EQ(d.Entries()[1], (QuestDictionary::Entry{"a", false}));
    // Being present and being true are separate: a key stored as false is still contained.
    EXPECT_TRUE(d.Contains("a"));
    EXPECT_FALSE(d.Get("a"));
}

namespace {
// A store in memory whose map is public, so a test can check or plant the raw integers behind the
// booleans.
class MapPreferences : public PreferenceStore {
public:
    // Uses find because operator[] would insert the missing key, and the default must be returned
    // only when the key is absent.
    int GetInt(const std::string& key, int defaultValue) const override {
        auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
    void SetInt(const std::string& key, int value) override { values[key] = value; }
    std::map<std::string, int> values;
};
} // namespace

TEST(PreferencesExtensionTest, BooleansAreOneAndZero) {
    MapPreferences prefs;
    EXPECT_TRUE(PreferencesExtension::GetBool(prefs, "k", true));
    EXPECT_FALSE(PreferencesExtension::GetBool(prefs, "k", false));
    PreferencesExtension::SetBool(prefs, "k", true);
    EXPECT_EQ(prefs.values["k"], 1);
    EXPECT_TRUE(PreferencesExtension::GetBool(prefs, "k", false));
    PreferencesExtension::SetBool(prefs, "k", false);
    EXPECT_EQ(prefs.values["k"], 0);
    // A stored 0 wins over the default of true, which counts only for a missing key.
    EXPECT_FALSE(PreferencesExtension::GetBool(prefs, "k", true));
    prefs.values["k"] = 2;
    EXPECT_FALSE(PreferencesExtension::GetBool(prefs, "k", true)) << "only 1 is true";
}
