/*
 * Pins down the JSON text inside a save file, below the cipher: what ToJson writes and what
 * FromJson accepts. Writing is checked for exact member order and number form, reading for
 * defaults, limits and the SaveLayer that each kind of bad text is blamed on. Quest flags travel
 * as a Base64 string in their own top-level field, so faults in that field have layers of their
 * own. The last test reads into a record that already holds data, where a failed read must change
 * nothing.
 */
#include "game/save/SaveDataJson.h"
#include "SaveTestSupport.h"
#include "game/save/Base64.h"
#include "game/save/QuestName.h"
#include "game/save/QuestStreamWriter.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFormatError.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using namespace qh;
using namespace qh::savetest;

namespace {

// Gives the layer that reading fails at. Text that is read without error records a failure and
// returns Base64, which no case in the table below expects, so the caller's comparison fails as
// well and names the case.
SaveLayer LayerOf(const std::string& json) {
    try {
        SaveData::FromJson(json);
    } catch (const SaveFormatError& e) {
        return e.layer();
    }
    ADD_FAILURE() << "read: " << json;
    return SaveLayer::Base64;
}

} // namespace

TEST(SaveDataJsonTest, NewRecordHasTheDocumentedForm) {
    SaveData fresh;
    std::string json = fresh.ToJson();
    // Compared as exact text, so member order counts, and so does the short form of the volumes:
    // 0.7f must come out as 0.7, not as the longer digits of its double value.
    const std::string prefix = "{\"ConfigData\":{\"FrameRate\":60,\"BgmVolume\":0.7,\"SeVolume\":0.7,"
                               "\"IsMutedBgm\":false,\"IsMutedSe\":false,"
                               "\"ControllerType\":\"FixedJoystick\"},\"GameData\":{\"ItemData\":[],"
                               "\"HaveGold\":0},\"_questDataJson\":\"";
    EXPECT_EQ(json.substr(0, prefix.size()), prefix);
    // A new record's quest field is not empty: it holds the stream of a dictionary without
    // entries.
    EXPECT_EQ(json.substr(prefix.size()),
              Base64::Encode(QuestStreamWriter::Write(QuestDictionary())) + "\"}");
    EXPECT_EQ(ReadJsonText(kSaveFiles + "/a_newgame.json"), json);
}

TEST(SaveDataJsonTest, AbsentMembersKeepTheirDefaults) {
    SaveData noGame = SaveData::FromJson(R"({"ConfigData":{"FrameRate":30}})");
    EXPECT_EQ(noGame.GameData, GameData());
    EXPECT_EQ(noGame.ConfigData.FrameRate, 30);
    EXPECT_EQ(noGame.ConfigData.BgmVolume, 0.7f) << "absent inside ConfigData too";

    // Item order and repeats are kept, since the same item can be held twice, and gold may be
    // negative.
    SaveData noConfig = SaveData::FromJson(R"({"GameData":{"ItemData":["オノ","オノ"],"HaveGold":-4}})");
    EXPECT_EQ(noConfig.ConfigData, ConfigData());
    EXPECT_EQ(noConfig.GameData.ItemData, (std::vector<std::string>{"オノ", "オノ"}));
    EXPECT_EQ(noConfig.GameData.HaveGold, -4);
    EXPECT_EQ(noConfig.GameData.QuestData.Count(), 0u) << "no quest field: empty flags";

    SaveData nulls = SaveData::FromJson(R"({"ConfigData":{"BgmVolume":null},"GameData":null,"Other":[1,2]})");
    EXPECT_EQ(nulls.ConfigData, ConfigData()) << "null reads as absent, unknown members are ignored";
}

TEST(SaveDataJsonTest, JapaneseAsRawTextOrEscapes) {
    SaveData raw = SaveData::FromJson(R"({"GameData":{"ItemData":["鋼の剣"]}})");
    SaveData escaped = SaveData::FromJson(R"({"GameData":{"ItemData":["\u92FC\u306E\u5263"]}})");
    EXPECT_EQ(raw.GameData.ItemData, escaped.GameData.ItemData);
    EXPECT_EQ(raw.GameData.ItemData[0], "鋼の剣");
}

TEST(SaveDataJsonTest, QuestFieldReplacesTheFlags) {
    SaveData withFlags;
    // The constant's name and the stored key differ: this quest is looked up as "オープニング" below.
    withFlags.GameData.CompleteQuest(QuestName::オープニングを見た);
    SaveData back = SaveData::FromJson(withFlags.ToJson());
    EXPECT_TRUE(back.GameData.HasCompletedQuest("オープニング"));
    EXPECT_EQ(back.GameData.QuestData.Count(), 1u);
}

// Numbers are refused rather than narrowed: 4294967296 is 2^32 and would wrap to 0 in 32 bits,
// -2147483649 is one below the smallest 32-bit value, and 1e40 lies beyond the largest float,
// about 3.4e38. For the quest field, '*' is outside the Base64 alphabet, while "AAAA" decodes
// well, to three zero bytes, and fails only at the next layer.
TEST(SaveDataJsonTest, FaultsNameTheirLayer) {
    struct Case {
        const char* name;
        std::string json;
        SaveLayer layer;
    } cases[] = {
        {"not UTF-8", "{\"GameData\":{\"ItemData\":[\"\xFF\"]}}", SaveLayer::Utf8},
        {"truncated", R"({"ConfigData":{"FrameRate":60,)", SaveLayer::Json},
        {"trailing text", R"({} x)", SaveLayer::Json},
        {"not an object", R"([1])", SaveLayer::Json},
        {"FrameRate text", R"({"ConfigData":{"FrameRate":"60"}})", SaveLayer::Json},
        {"FrameRate fraction", R"({"ConfigData":{"FrameRate":59.5}})", SaveLayer::Json},
        {"FrameRate too big", R"({"ConfigData":{"FrameRate":4294967296}})", SaveLayer::Json},
        {"HaveGold too small", R"({"GameData":{"HaveGold":-2147483649}})", SaveLayer::Json},
        {"volume beyond float", R"({"ConfigData":{"SeVolume":1e40}})", SaveLayer::Json},
        {"mute as number", R"({"ConfigData":{"IsMutedSe":1}})", SaveLayer::Json},
        {"items not strings", R"({"GameData":{"ItemData":[1]}})", SaveLayer::Json},
        {"GameData not object", R"({"GameData":[]})", SaveLayer::Json},
        {"quest field not string", R"({"_questDataJson":5})", SaveLayer::Json},
        {"quest field not Base64", R"({"_questDataJson":"AAE*"})", SaveLayer::QuestBase64},
        {"quest field not a stream", R"({"_questDataJson":"AAAA"})", SaveLayer::QuestStream},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerOf(c.json), c.layer) << c.name;
}

TEST(SaveDataJsonTest, IntegersAtTheirLimitsReadBack) {
    SaveData d =
        SaveData::FromJson(R"({"ConfigData":{"FrameRate":2147483647},"GameData":{"HaveGold":-2147483648}})");
    EXPECT_EQ(d.ConfigData.FrameRate, std::numeric_limits<int>::max());
    EXPECT_EQ(d.GameData.HaveGold, std::numeric_limits<std::int32_t>::min());
}

// Volumes go out in few digits ("0.7", "1") and still come back as the very same float.
TEST(SaveDataJsonTest, VolumesRoundTripBitForBit) {
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 rng(99);
    // Chosen edges: negative zero, the smallest denormal, the largest float, and 16777217, which
    // is 2^24 + 1 and already rounds to 16777216 as a float.
    std::vector<float> values = {0.7f,
                                 0.3f,
                                 1.f,
                                 0.f,
                                 -0.f,
                                 0.8f,
                                 1e-10f,
                                 3.4e38f,
                                 -2.5f,
                                 16777217.f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max()};
    for (int i = 0; i < 2000; ++i) {
        // Random bits rather than random numbers spread the values over all exponents. NaN and
        // infinity are dropped because they cannot come back from JSON.
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (std::isfinite(f))
            values.push_back(f);
    }
    for (float f : values) {
        SaveData d;
        d.ConfigData.SetBgmVolume(f);
        SaveData back = SaveData::FromJson(d.ToJson());
        // Compares bits because == would take -0 for 0 and miss a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.ConfigData.BgmVolume), std::bit_cast<std::uint32_t>(f))
            << f;
    }
    SaveData one;
    one.ConfigData.SetSeVolume(1.f);
    one.ConfigData.SetBgmVolume(0.3f);
    EXPECT_NE(one.ToJson().find("\"BgmVolume\":0.3,\"SeVolume\":1,"), std::string::npos);
}

// JSON has no NaN or infinity; such a volume must not make the file unreadable.
TEST(SaveDataJsonTest, NonFiniteVolumeIsWrittenAsNullAndReadsAsDefault) {
    SaveData d;
    d.ConfigData.SetBgmVolume(std::numeric_limits<float>::quiet_NaN());
    d.ConfigData.SetSeVolume(std::numeric_limits<float>::infinity());
    std::string json = d.ToJson();
    EXPECT_NE(json.find("\"BgmVolume\":null,\"SeVolume\":null"), std::string::npos);
    SaveData back = SaveData::FromJson(json);
    EXPECT_EQ(back.ConfigData.BgmVolume, ConfigData::DEFAULT_BGM_VOLUME);
    EXPECT_EQ(back.ConfigData.SeVolume, ConfigData::DEFAULT_SE_VOLUME);
}

TEST(SaveDataJsonTest, ReadingIntoARecordKeepsAbsentMembersAndFailsWhole) {
    SaveData d;
    d.GameData.AddItem("オノ");
    d.ConfigData.SetFrameRate(30);
    d.GameData.CompleteQuest("x");
    // FrameRate is valid and stands before the faulty SeVolume, so a reader that assigned members
    // as it met them would leave 45 behind.
    EXPECT_THROW(SaveDataJson::Read(R"({"ConfigData":{"FrameRate":45,"SeVolume":"loud"}})", d),
                 SaveFormatError);
    EXPECT_EQ(d.ConfigData.FrameRate, 30) << "nothing applied from a text that failed";
    SaveDataJson::Read(R"({"ConfigData":{"FrameRate":45}})", d);
    EXPECT_EQ(d.ConfigData.FrameRate, 45);
    EXPECT_EQ(d.GameData.ItemData, std::vector<std::string>{"オノ"});
}
