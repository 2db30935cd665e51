/*
 * Runs SaveDataManager inside a real Engine, with its data folder in a scratch directory and a
 * file system that can be told to fail. Boot stands for one start of the game; tests change the
 * live records through the manager, save, and then decode the file on disk or boot again to see
 * what lasted. Successful saves are counted through the save_written trace event. A separate test
 * checks how the default folder follows from the environment.
 */
#include "game/save/SaveDataManager.h"
#include "FaultyFileSystem.h"
#include "SaveTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "game/save/QuestName.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataFacts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace qh;
using namespace qh::savetest;

namespace {

// Gives each test its own folder, fault-injecting file system and list of save_written events. The
// manager's file system and folder are static settings, so SetUp installs them before an engine
// exists.
class SaveDataManagerTest : public ::testing::Test {
protected:
    TempDir dir;
    std::shared_ptr<FaultyFileSystem> fs = std::make_shared<FaultyFileSystem>();
    std::unique_ptr<Engine> engine;
    std::vector<Trace::Fields> saves;
    int traceId = 0;

    void SetUp() override {
        traceId = Trace::AddListener([this](const Trace::Fields& f) {
            // The default "" lets events without an "event" field pass by unrecorded.
            if (f.value("event", "") == "save_written")
                saves.push_back(f);
        });
        SaveDataManager::SetFileSystem(fs);
        SaveDataManager::SetDataFolder(dir.path());
    }
    void TearDown() override {
        // The engine goes first, so the manager ends while the listener and the file system are
        // still in place. Clearing the static file system then keeps this test's faults out of the
        // next one.
        engine.reset();
        Trace::RemoveListener(traceId);
        SaveDataManager::SetFileSystem(nullptr);
    }
    // A fresh run of the game: a new engine with the manager in the master scene.
    SaveDataManager* Boot() {
        // Ends the previous run before the new engine is made, so two engines never overlap.
        // Manager pointers from an earlier Boot are invalid from here on.
        engine.reset();
        SaveDataManager::SetDataFolder(dir.path());
        engine = std::make_unique<Engine>();
        engine->scenes().RegisterBuilder(
            "Master", [](Scene& s) { s.CreateObject("SaveDataManager")->AddComponent<SaveDataManager>(); });
        engine->scenes().LoadSceneNow("Master");
        SaveDataManager* m = SaveDataManager::Instance();
        if (m)
            m->Initialize();
        return m;
    }
    // What the file on disk holds, read with this build's cipher.
    SaveData OnDisk() const {
        // Decodes the file into a separate record, so a check on it sees the disk and not the live
        // data in memory. It throws if the file cannot be read as a save.
        return SaveData::FromFileText(ReadBytes(dir.File("SaveData")), StringEncryptor());
    }
};

} // namespace

TEST_F(SaveDataManagerTest, LiveRecordsAreTheLoadedRecordsSoSavesWriteMemory) {
    SaveDataManager* m = Boot();
    ASSERT_NE(m, nullptr);
    // Addresses are compared, not values: an equal copy would pass a value check, but changes made
    // through the manager would then never reach the file.
    EXPECT_EQ(&m->GameData(), &SaveData::Instance().GameData);
    EXPECT_EQ(&m->ConfigData(), &SaveData::Instance().ConfigData);

    m->GameData().CompleteQuest(QuestName::宿のカギを手に入れた);
    m->GameData().AddItem("宿のカギ");
    ASSERT_TRUE(m->SaveGameData());
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["what"], "game");
    EXPECT_EQ(saves[0]["path"], dir.File("SaveData"));
    EXPECT_TRUE(OnDisk().GameData.HasCompletedQuest("宿のカギを手に入れた"));

    // Every save writes the whole record as it is now: settings ride along with progress.
    m->ConfigData().SetFrameRate(30);
    ASSERT_TRUE(m->SaveGameData());
    EXPECT_EQ(OnDisk().ConfigData.FrameRate, 30);
    m->ConfigData().SetControllerType("VirtualPad");
    ASSERT_TRUE(m->SaveConfigData());
    ASSERT_TRUE(m->SaveAllData());
    // Two game saves, then config and all: the last two are at indexes 2 and 3.
    EXPECT_EQ(saves.size(), 4u);
    EXPECT_EQ(saves[2]["what"], "config");
    EXPECT_EQ(saves[3]["what"], "all");
}

TEST_F(SaveDataManagerTest, NextRunContinuesFromTheFile) {
    SaveDataManager* m = Boot();
    m->GameData().CompleteQuest(QuestName::オープニングを見た);
    m->ConfigData().SetBgmVolume(0.3f);
    ASSERT_TRUE(m->SaveGameData());

    // The pointer must be taken anew, as this call destroys the engine that owned the old manager.
    m = Boot();
    EXPECT_TRUE(m->GameData().HasCompletedQuest("オープニング"));
    EXPECT_EQ(m->ConfigData().BgmVolume, 0.3f);
}

TEST_F(SaveDataManagerTest, NewGameResetsProgressKeepsSettingsAndSaves) {
    SaveDataManager* m = Boot();
    m->GameData().CompleteQuest(QuestName::オノを手に入れた);
    m->GameData().AddItem("オノ");
    m->ConfigData().SetSeVolume(0.1f);
    ASSERT_TRUE(m->SaveGameData());
    // Writes the file by itself: the disk is checked below without another save call.
    ASSERT_TRUE(m->DeleteGameData());
    EXPECT_EQ(m->GameData().QuestData.Count(), 0u);
    EXPECT_TRUE(m->GameData().ItemData.empty());
    EXPECT_EQ(m->ConfigData().SeVolume, 0.1f);
    SaveData disk = OnDisk();
    EXPECT_EQ(disk.GameData, GameData());
    EXPECT_EQ(disk.ConfigData.SeVolume, 0.1f);
}

// A full disk: the save reports failure, no save_written, the old file stays, play goes on.
TEST_F(SaveDataManagerTest, FailedSaveIsNotReportedAsWritten) {
    SaveDataManager* m = Boot();
    m->GameData().AddItem("オノ");
    ASSERT_TRUE(m->SaveGameData());
    const std::string before = ReadBytes(dir.File("SaveData"));
    // Drops the event of the good save, so an entry seen later can only come from the failing one.
    saves.clear();
    LogCapture log;

    fs->fault = FaultyFileSystem::Fault::Write;
    m->GameData().AddItem("マッチ");
    EXPECT_FALSE(m->SaveGameData());
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(ReadBytes(dir.File("SaveData")), before);
    EXPECT_FALSE(log.lines.empty());
    EXPECT_TRUE(m->GameData().HasItem("マッチ")) << "memory is untouched";

    fs->fault = FaultyFileSystem::Fault::None;
    EXPECT_TRUE(m->SaveGameData());
    EXPECT_EQ(OnDisk().GameData.ItemData, (std::vector<std::string>{"オノ", "マッチ"}));
}

TEST_F(SaveDataManagerTest, MissingManagerIsReported) {
    // No scene is loaded, so no manager object exists; asking for one gives null and a log line
    // instead of a crash.
    engine = std::make_unique<Engine>();
    LogCapture log;
    EXPECT_EQ(SaveDataManager::Instance(), nullptr);
    EXPECT_NE(log.All().find("SaveDataManager is nothing"), std::string::npos) << log.All();
}

TEST(SaveDataFolder, DefaultFollowsTheBaseDirectoryRules) {
    // An unset variable is kept apart from one set to an empty string, so that restoring can unset
    // it again.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    setenv("HOME", "/home/tester", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(SaveDataManager::DefaultDataFolder(), "/data/xdg/quillhaven");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SaveDataManager::DefaultDataFolder(), "/home/tester/.local/share/quillhaven");
    // A relative path does not count as set, so the folder under HOME is used.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(SaveDataManager::DefaultDataFolder(), "/home/tester/.local/share/quillhaven");
    // The checks above are EXPECTs, which do not leave the test, so the process environment is put
    // back even after a mismatch.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}
