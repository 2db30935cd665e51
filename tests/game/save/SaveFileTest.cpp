/*
 * Follows the save file through its life on disk: first start, save, restart, reset, failed writes
 * and files that cannot be read. The tests work on the shared SaveData::Instance, whose store is
 * replaced by one in a scratch folder through UseStore; NewRun does this again to imitate a
 * restart. Faults are injected through the file system that the store shares with the fixture. Two
 * rules run through the cases: a failed save leaves the previous file as it was, and an unreadable
 * file is moved aside or, failing that, blocks saving.
 */
#include "FaultyFileSystem.h"
#include "SaveTestSupport.h"
#include "engine/core/Trace.h"
#include "game/save/QuestName.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataFacts.h"
#include "game/save/SaveFileSettings.h"

#include <gtest/gtest.h>

#include <regex>

using namespace qh;
using namespace qh::savetest;
using Fault = FaultyFileSystem::Fault;

namespace {

// Installs a store on a fresh folder for each test and records the log and all trace events. Tests
// that write a file by hand do so before the first Instance call, which is when loading happens.
class SaveFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::shared_ptr<FaultyFileSystem> fs = std::make_shared<FaultyFileSystem>();
    LogCapture log;
    std::vector<Trace::Fields> trace;
    int traceId = 0;

    void SetUp() override {
        traceId = Trace::AddListener([this](const Trace::Fields& f) { trace.push_back(f); });
        NewRun();
    }
    void TearDown() override {
        Trace::RemoveListener(traceId);
        // SaveData's store is static, so it is dropped here rather than left pointing at a folder
        // about to be deleted.
        SaveData::UseStore(nullptr);
    }
    // As if the game started again: nothing loaded, nothing cached.
    void NewRun() {
        // The new store keeps the same path and the same file system, so files and a fault already
        // set carry over into the new run.
        SaveData::UseStore(std::make_unique<SaveFileStore>(SavePath(), fs), ReferenceEncryptor());
    }
    std::string SavePath() const { return dir.File("SaveData"); }
    // Reads the file apart from the live record, and gives text that shows every difference when a
    // comparison fails.
    std::string FileFacts() const {
        return SaveDataFacts::Describe(SaveData::FromFileText(ReadBytes(SavePath()), ReferenceEncryptor()));
    }
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> out;
        for (auto& n : dir.Names())
            if (n.find("SaveData.unreadable-") == 0)
                out.push_back(n);
        return out;
    }
};

} // namespace

TEST_F(SaveFileTest, FirstStartWithoutAFileIsANewGameAndWritesNothing) {
    SaveData& d = SaveData::Instance();
    EXPECT_EQ(d.ConfigData, ConfigData());
    EXPECT_EQ(d.GameData, GameData());
    EXPECT_EQ(d.GameData.HaveGold, 0);
    EXPECT_TRUE(dir.Names().empty()) << "nothing is written until the first save";
    EXPECT_EQ(SaveData::GetSaveFilePath(), SavePath());
    EXPECT_TRUE(log.lines.empty()) << log.All();
}

TEST_F(SaveFileTest, ProgressSurvivesARestart) {
    SaveData& d = SaveData::Instance();
    d.GameData.CompleteQuest(QuestName::オープニングを見た);
    d.GameData.AddItem("アユ");
    d.GameData.AddItem("スイカ");
    // The repeated item must survive as a second entry, in its place after the other one.
    d.GameData.AddItem("アユ");
    d.ConfigData.SetSeVolume(0.25f);
    ASSERT_TRUE(d.Save());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"SaveData"}) << "no temporary file left";

    NewRun();
    SaveData& again = SaveData::Instance();
    EXPECT_TRUE(again.GameData.HasCompletedQuest("オープニング"));
    EXPECT_EQ(again.GameData.ItemData, (std::vector<std::string>{"アユ", "スイカ", "アユ"}));
    EXPECT_EQ(again.ConfigData.SeVolume, 0.25f);
}

TEST_F(SaveFileTest, DeleteResetsTheRecordButLeavesTheFileUntilTheNextSave) {
    SaveData& d = SaveData::Instance();
    d.GameData.AddItem("オノ");
    d.ConfigData.SetFrameRate(30);
    ASSERT_TRUE(d.Save());
    const std::string before = ReadBytes(SavePath());
    // Resets both halves of the record, settings included, but only in memory; the file changes
    // with the Save below.
    d.Delete();
    EXPECT_EQ(d.GameData, GameData());
    EXPECT_EQ(d.ConfigData, ConfigData());
    EXPECT_EQ(ReadBytes(SavePath()), before);
    ASSERT_TRUE(d.Save());
    EXPECT_EQ(FileFacts(), SaveDataFacts::Describe(SaveData()));
}

TEST_F(SaveFileTest, ReloadUsesTheCachedTextNotTheFile) {
    SaveData& d = SaveData::Instance();
    d.GameData.AddItem("オノ");
    ASSERT_TRUE(d.Save());
    // If Reload went to the disk it would meet this text, which is no save at all. It must instead
    // return to the text of the last Save, dropping the item added below.
    WriteBytes(SavePath(), "scribbled over by someone else");
    d.GameData.AddItem("マッチ");
    d.Reload();
    EXPECT_EQ(d.GameData.ItemData, std::vector<std::string>{"オノ"}) << "back to the last saved text";
    EXPECT_EQ(SaveData::GetJson(), d.ToJson());
}

// A failed write leaves the previous file intact, logs why, and the next save works again.
TEST_F(SaveFileTest, FailedWriteKeepsThePreviousFile) {
    for (Fault fault : {Fault::Open, Fault::Write, Fault::Sync, Fault::Close, Fault::Rename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        SaveData& d = SaveData::Instance();
        // The record outlives each round, so it is cut back to one item; マッチ then lands at index 1
        // every time.
        d.GameData.Reset();
        d.GameData.AddItem("オノ");
        fs->fault = Fault::None;
        ASSERT_TRUE(d.Save());
        const std::string before = ReadBytes(SavePath());

        d.GameData.AddItem("マッチ");
        fs->fault = fault;
        // Cleared after the good save, so the single line expected below belongs to the failed
        // one.
        log.lines.clear();
        EXPECT_FALSE(d.Save());
        EXPECT_EQ(ReadBytes(SavePath()), before);
        std::vector<std::string> names = dir.Names();
        // A backup beside the save is allowed; any other extra name, such as a leftover temporary
        // file, fails the check.
        std::erase(names, "SaveData.bak");
        EXPECT_EQ(names, std::vector<std::string>{"SaveData"}) << "temporary files removed";
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("save failed"), std::string::npos) << log.lines[0];

        fs->fault = Fault::None;
        // The same record is saved again without adding the item anew, which shows that the
        // failure left memory unchanged.
        EXPECT_TRUE(d.Save());
        EXPECT_NE(FileFacts().find("GameData.ItemData[1]=マッチ"), std::string::npos);
    }
}

// A file that exists but cannot be read is never overwritten: it is moved aside and the game
// starts from defaults.
TEST_F(SaveFileTest, UnreadableFileIsMovedAsideNotOverwritten) {
    // Encrypting the faulty texts gets them through the outer layers, so that the inner one is
    // what fails. "\xE3\x81" is the start of a three-byte UTF-8 character that never ends, and '%'
    // is not in the Base64 alphabet.
    StringEncryptor enc = ReferenceEncryptor();
    struct Case {
        const char* name;
        std::string bytes;
        const char* layer;
    } cases[] = {
        {"n1_bad_base64", ReadBytes(kSaveFiles + "/n1_bad_base64.sav"), "base64"},
        {"empty file", "", "decrypt"},
        {"n4_malformed_json", ReadBytes(kSaveFiles + "/n4_malformed_json.sav"), "json"},
        {"not UTF-8", enc.Encrypt("{\"GameData\":{\"ItemData\":[\"\xE3\x81\"]}}"), "utf8"},
        {"quest field not Base64", enc.Encrypt(R"({"_questDataJson":"%%%%"})"), "quest-base64"},
        {"n6_quest_record15", ReadBytes(kSaveFiles + "/n6_quest_record15.sav"), "quest-stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that files set aside by earlier ones do not upset the name
        // counts.
        TempDir caseDir;
        SaveData::UseStore(std::make_unique<SaveFileStore>(caseDir.File("SaveData"), fs), enc);
        // Written after UseStore and still found, because the store is not read until Instance is
        // called.
        WriteBytes(caseDir.File("SaveData"), c.bytes);
        log.lines.clear();
        trace.clear();

        SaveData& d = SaveData::Instance();
        EXPECT_EQ(d.GameData, GameData());
        EXPECT_EQ(d.ConfigData, ConfigData());
        std::vector<std::string> names = caseDir.Names();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(SaveData\.unreadable-\d{8}T\d{6}Z)")))
            << names[0];
        EXPECT_EQ(ReadBytes(caseDir.File(names[0])), c.bytes);
        EXPECT_NE(log.All().find(std::string("layer ") + c.layer), std::string::npos) << log.All();
        // Exactly one event: one bad file is reported once, under the same layer name as in the
        // log.
        ASSERT_EQ(trace.size(), 1u);
        EXPECT_EQ(trace[0]["event"], "save_unreadable");
        EXPECT_EQ(trace[0]["layer"], c.layer);

        d.GameData.AddItem("オノ");
        EXPECT_TRUE(d.Save());
        // The set-aside file and the new save, which proves that moving the bad file away leaves
        // saving on.
        EXPECT_EQ(caseDir.Names().size(), 2u);
        EXPECT_EQ(ReadBytes(caseDir.File(names[0])), c.bytes) << "the set-aside file is kept as it was";
    }
}

TEST_F(SaveFileTest, SetAsideNamesNeverCollide) {
    SaveFileStore store(SavePath());
    std::string error;
    WriteBytes(SavePath(), "first");
    auto a = store.MoveAside(error, 1700000000);
    WriteBytes(SavePath(), "second");
    // The same second is passed twice on purpose: 1700000000 is 2023-11-14 22:13:20 UTC, so both
    // files want one name and the later gets "-2".
    auto b = store.MoveAside(error, 1700000000);
    ASSERT_TRUE(a && b) << error;
    EXPECT_EQ(*a, dir.File("SaveData.unreadable-20231114T221320Z"));
    EXPECT_EQ(*b, *a + "-2");
    EXPECT_EQ(ReadBytes(*a), "first");
    EXPECT_EQ(ReadBytes(*b), "second");
}

// If the unreadable file cannot even be moved (or read), saving stays off for the run.
TEST_F(SaveFileTest, UnreadableFileThatCannotBeMovedBlocksSaving) {
    for (Fault fault : {Fault::MoveAside, Fault::Read}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // For the read fault the file itself is good. Its content cannot be judged when reading
        // fails, so it needs the same protection as a malformed one.
        const std::string bytes = fault == Fault::Read ? ReadBytes(kSaveFiles + "/c_midgame.sav")
                                                       : ReadBytes(kSaveFiles + "/n4_malformed_json.sav");
        WriteBytes(SavePath(), bytes);
        // Set before the new run, because the fault has to strike while Instance loads the file.
        fs->fault = fault;
        NewRun();
        SaveData& d = SaveData::Instance();
        EXPECT_EQ(d.GameData, GameData());
        EXPECT_TRUE(SaveData::IsWriteBlocked());
        // With the file system working again, the refusal below can only come from the block
        // remembered at load time.
        fs->fault = Fault::None;
        d.GameData.AddItem("オノ");
        EXPECT_FALSE(d.Save());
        EXPECT_EQ(ReadBytes(SavePath()), bytes);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"SaveData"});
        fs->fault = Fault::None;
    }
}

TEST_F(SaveFileTest, SecretsNeverReachTheLog) {
    WriteBytes(SavePath(), ReadBytes(kSaveFiles + "/n6_quest_record15.sav"));
    // Loading reports the unreadable file and this save succeeds; the next one fails, so both
    // kinds of error message are searched.
    SaveData::Instance().Save();
    fs->fault = Fault::Write;
    SaveData::Instance().Save();
    // Without this, an empty log would pass the search below and prove nothing.
    ASSERT_FALSE(log.lines.empty());
    // Covers the cipher settings of the reference files as well as those of this build, which may
    // differ.
    for (const std::string& secret :
         {std::string("vendrigoltaspumexic7"), std::string("mintを常に9ケタを越す"),
          SaveFileSettings::Password(), SaveFileSettings::Salt()}) {
        EXPECT_EQ(log.All().find(secret), std::string::npos);
        for (auto& t : trace)
            EXPECT_EQ(t.dump().find(secret), std::string::npos);
    }
}
