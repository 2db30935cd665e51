// Every reference file must read as its .expected says, and the ones that must not be
// read must fail at the layer named there.
#include "SaveTestSupport.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataFacts.h"
#include "game/save/SaveFormatError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace qh;
using namespace qh::savetest;

namespace {

// The files' names; with `layer` only those that have it (".json": the decrypted text). A missing
// folder gives none and says so, rather than stopping the listing of every test.
std::vector<std::string> ReferenceNames(const char* layer = nullptr) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(kSaveFiles, ec)) {
        auto path = e.path();
        if (path.extension() == ".sav" &&
            (!layer || std::filesystem::exists(path.replace_extension(layer))))
            names.push_back(path.stem().string());
    }
    if (ec)
        std::fprintf(stderr, "no reference save files at %s: %s\n", kSaveFiles.c_str(), ec.message().c_str());
    std::sort(names.begin(), names.end());
    return names;
}

// What the game makes of a file, in the .expected form.
std::string Outcome(const std::string& fileText) {
    try {
        return SaveDataFacts::Describe(SaveData::FromFileText(fileText, ReferenceEncryptor()));
    } catch (const SaveFormatError& e) {
        return "FAIL " + std::string(e.layerName()) + "\n";
    }
}

} // namespace

class ReferenceFile : public ::testing::TestWithParam<std::string> {};
class ReferenceJsonText : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceFile, ReadsAsExpected) {
    const std::string base = kSaveFiles + "/" + GetParam();
    std::string expected = ReadBytes(base + ".expected");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Outcome(ReadBytes(base + ".sav")), expected);
}

TEST_P(ReferenceJsonText, IsWhatTheFileDecryptsTo) {
    const std::string base = kSaveFiles + "/" + GetParam();
    std::string json;
    try {
        SaveData::FromFileText(ReadBytes(base + ".sav"), ReferenceEncryptor(), &json);
    } catch (const SaveFormatError&) {
        json = ReferenceEncryptor().Decrypt(ReadBytes(base + ".sav"));
    }
    EXPECT_EQ(json, ReadJsonText(base + ".json"));
}

INSTANTIATE_TEST_SUITE_P(SaveFiles, ReferenceFile, ::testing::ValuesIn(ReferenceNames()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(SaveFiles, ReferenceJsonText, ::testing::ValuesIn(ReferenceNames(".json")),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReferenceFile);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReferenceJsonText);

TEST(ReferenceFiles, AllArePresent) {
    ASSERT_TRUE(std::filesystem::is_directory(kSaveFiles)) << kSaveFiles;
    EXPECT_EQ(ReferenceNames(), (std::vector<std::string>{"a_newgame", "b_cleared", "c_midgame", "d_lategame",
                                                          "e_trailing_zeros", "n1_bad_base64",
                                                          "n4_malformed_json", "n6_quest_record15"}));
}

// Written from the facts alone, a file comes out byte-identical to the other runtime's, where
// the facts pin the dictionary down (b was cleared and e has padding bytes, which facts don't say).
TEST(ReferenceFiles, WritingTheFactsGivesTheSameBytes) {
    TempDir dir;
    for (const char* name : {"a_newgame", "c_midgame", "d_lategame"}) {
        const std::string base = kSaveFiles + "/" + name;
        SaveData data = SaveDataFacts::Parse(ReadBytes(base + ".expected"));
        std::string json, error;
        ASSERT_TRUE(data.SaveTo(SaveFileStore(dir.File(name)), ReferenceEncryptor(), &json, error)) << error;
        EXPECT_EQ(json, ReadJsonText(base + ".json")) << name;
        EXPECT_EQ(ReadBytes(dir.File(name)), ReadBytes(base + ".sav")) << name;
    }
}

// What is read and written again holds the same facts, whatever the file's history.
TEST(ReferenceFiles, ReadWriteReadKeepsEveryFact) {
    for (const char* name : {"a_newgame", "b_cleared", "c_midgame", "d_lategame", "e_trailing_zeros"}) {
        const std::string base = kSaveFiles + "/" + name;
        SaveData first = SaveData::FromFileText(ReadBytes(base + ".sav"), ReferenceEncryptor());
        std::string again = ReferenceEncryptor().Encrypt(first.ToJson());
        SaveData second = SaveData::FromFileText(again, ReferenceEncryptor());
        EXPECT_EQ(SaveDataFacts::Describe(second), ReadBytes(base + ".expected")) << name;
    }
}
