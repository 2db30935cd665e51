/*
 * Checks the text form of a save record in both directions: Describe turns a SaveData into
 * name=value lines, and Parse turns such lines back into a SaveData. The cases cover values that
 * are awkward to carry as text, partial input that falls back on defaults, and malformed input
 * that must raise std::invalid_argument with a telling message.
 */
#include "game/save/SaveDataFacts.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

using namespace qh;

TEST(SaveDataFactsTest, DescribeAndParseAgree) {
    SaveData d;
    d.ConfigData.SetBgmVolume(0.1f);
    d.ConfigData.SetSeVolume(std::nanf(""));
    d.ConfigData.SetControllerType("Virtual\\Pad\n");
    d.GameData.AddItem("宿のカギ");
    d.GameData.AddItem("tab\there");
    d.GameData.CompleteQuest("オープニング");
    // The key holds '=' itself, so its line reads "[1]=false=flag=false": the fact's name ends at
    // the first '=', and the flag's value follows the last one.
    d.GameData.QuestData.AddOrReplace("false=flag", false);
    d.GameData.HaveGold = -7;
    std::string facts = SaveDataFacts::Describe(d);
    EXPECT_NE(facts.find("ConfigData.BgmVolume=0.1 [3DCCCCCD]\n"), std::string::npos) << facts;
    EXPECT_NE(facts.find("ConfigData.ControllerType=Virtual\\\\Pad\\n\n"), std::string::npos) << facts;
    EXPECT_NE(facts.find("GameData.QuestData[1]=false=flag=false\n"), std::string::npos) << facts;
    SaveData back = SaveDataFacts::Parse(facts);
    // SeVolume is NaN, which never equals itself, so the settings are compared through their text;
    // GameData can be compared directly.
    EXPECT_EQ(SaveDataFacts::Describe(back), facts);
    EXPECT_EQ(back.GameData, d.GameData);
}

TEST(SaveDataFactsTest, PartialFactsKeepDefaultsAndBitsDecide) {
    // The bits alone are enough: 3F800000 is 1.0f. A CRLF ending and a blank line are accepted
    // too.
    SaveData d = SaveDataFacts::Parse("ConfigData.SeVolume=[3F800000]\r\n\nGameData.ItemData[0]=オノ\n");
    EXPECT_EQ(d.ConfigData.SeVolume, 1.f);
    EXPECT_EQ(d.ConfigData.FrameRate, 60);
    EXPECT_EQ(d.GameData.ItemData, std::vector<std::string>{"オノ"});
    EXPECT_EQ(SaveDataFacts::Parse("ConfigData.BgmVolume=0.5").ConfigData.BgmVolume, 0.5f);
}

TEST(SaveDataFactsTest, BadFactsNameTheirLine) {
    struct Case {
        const char* facts;
        const char* why;
    } cases[] = {
        {"ConfigData.FrameRate=sixty", "line 1"},
        {"ConfigData.FrameRate=99999999999", "not an integer in range"},
        {"\nConfigData.IsMutedSe=yes", "line 2"},
        {"ConfigData.BgmVolume=0.7 [3F800000]", "disagree"},
        {"ConfigData.BgmVolume=0.7 [3F33]", "eight hex digits"},
        {"Nonsense", "expected name=value"},
        {"GameData.Gold=1", "unknown fact"},
        {"GameData.HaveGold=1\nGameData.HaveGold=2", "given twice"},
        {"GameData.ItemData.Count=2\nGameData.ItemData[0]=a", "Count is 2"},
        {"GameData.ItemData[1]=a", "index 0 missing"},
        {"GameData.QuestData[0]=k=maybe", "true or false"},
        {"GameData.QuestData[0]=k", "expected key=true"},
        {"GameData.QuestData[0]=k=true\nGameData.QuestData[1]=k=false", "given twice"},
        {"ConfigData.ControllerType=bad\\q", "unknown escape"},
        {"ConfigData.ControllerType=bad\\x4", "escape"},
    };
    for (const Case& c : cases) {
        try {
            SaveDataFacts::Parse(c.facts);
            // Reached only when Parse accepts the bad text; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted: " << c.facts;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.facts << " -> " << e.what();
        }
    }
}
