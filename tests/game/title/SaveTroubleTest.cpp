// Saves never fail silently and a damaged save costs at most the last step: a failed write shows
// a notice once per kind and keeps the old file to the byte; the save before the last is kept as
// SaveData.bak and brought back at start-up when the last one is damaged.
#include "../save/FaultyFileSystem.h"
#include "TitleFixture.h"
#include "engine/services/SystemInfo.h"
#include "engine/ui/Button.h"
#include "game/ui/NoticeBanner.h"

#include <fstream>
#include <iterator>

namespace qh::title_testing {
namespace {

using Fault = savetest::FaultyFileSystem::Fault;
namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> NamesIn(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Text(SaveProblem p, const std::string& detail = "") {
    return NoticeBanner::TextOf(p, detail, SystemInfo::Language());
}

// Two saves before the boot: the older one (the opening seen) and the newer one (the tutorial
// seen too). `damage` then spoils what the test wants spoilt.
class SaveGenerations : public TitleFixture {
protected:
    std::string older, newer;
    std::function<void(const std::string& dir)> damage;
    void BeforeBoot() override {
        SaveDataManager::SetDataFolder(dataDir);
        SaveData& record = SaveData::Instance();
        record.GameData.CompleteQuest(QuestName::オープニングを見た);
        ASSERT_TRUE(record.Save());
        older = Bytes(Main());
        record.GameData.CompleteQuest(QuestName::チュートリアルを見た);
        ASSERT_TRUE(record.Save());
        newer = Bytes(Main());
        ASSERT_EQ(Bytes(Second()), older) << "the save before the last is the second generation";
        if (damage)
            damage(dataDir);
    }
    fs::path Main() const { return fs::path(dataDir) / "SaveData"; }
    fs::path Second() const { return fs::path(dataDir) / "SaveData.bak"; }
    bool ContinueOn() const {
        GameObject* b = Shown("ContinueButton");
        auto* button = b ? b->GetComponent<Button>() : nullptr;
        return button && button->interactable();
    }
    std::vector<std::string> Notices() const { return trace->Strings("notice", "text"); }
};

TEST_F(SaveGenerations, AGoodFileIsReadAndTheSecondGenerationNeverReplacesIt) {
    RunUntil([this] { return !Notices().empty(); }, 2);
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::チュートリアルを見た)) << "the newer file was read";
    EXPECT_EQ(Bytes(Main()), newer);
    EXPECT_EQ(Bytes(Second()), older);
    EXPECT_TRUE(ContinueOn());
    // The next save keeps the newer file as the second generation, never the older one.
    ASSERT_TRUE(SaveDataManager::Instance()->SaveGameData());
    EXPECT_EQ(Bytes(Second()), newer);
}

class DamagedLastSave : public SaveGenerations {
protected:
    DamagedLastSave() {
        damage = [](const std::string& dir) { Write(fs::path(dir) / "SaveData", "not a save at all"); };
    }
};

TEST_F(DamagedLastSave, TheSaveBeforeItIsRestoredAndTheTitleSaysSo) {
    ASSERT_TRUE(RunUntil([this] { return !Notices().empty(); }, 5));
    EXPECT_EQ(Notices(), std::vector<std::string>{Text(SaveProblem::Restored)});
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::オープニングを見た));
    EXPECT_FALSE(Progress().HasCompletedQuest(QuestName::チュートリアルを見た)) << "one step lost, no more";
    EXPECT_EQ(Bytes(Main()), older) << "restored on disk too";
    EXPECT_EQ(Bytes(Second()), older);
    auto aside = NamesIn(dataDir, "SaveData.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Bytes(fs::path(dataDir) / aside[0]), "not a save at all") << "the damaged file is kept";
    EXPECT_TRUE(ContinueOn());
}

class BothDamaged : public SaveGenerations {
protected:
    BothDamaged() {
        damage = [](const std::string& dir) {
            Write(fs::path(dir) / "SaveData", "damaged last");
            Write(fs::path(dir) / "SaveData.bak", "damaged before");
        };
    }
};

TEST_F(BothDamaged, BothAreKeptAsideTheTitleNamesTheFileAndContinueIsOff) {
    ASSERT_TRUE(RunUntil([this] { return !Notices().empty(); }, 5));
    auto aside = NamesIn(dataDir, "SaveData.unreadable-");
    auto asideSecond = NamesIn(dataDir, "SaveData.bak.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    ASSERT_EQ(asideSecond.size(), 1u);
    EXPECT_EQ(Bytes(fs::path(dataDir) / aside[0]), "damaged last");
    EXPECT_EQ(Bytes(fs::path(dataDir) / asideSecond[0]), "damaged before");
    EXPECT_EQ(Notices(), std::vector<std::string>{Text(SaveProblem::SetAside, aside[0])});
    EXPECT_NE(Notices()[0].find(aside[0]), std::string::npos) << "the notice names the file";
    EXPECT_FALSE(fs::exists(Main()));
    EXPECT_FALSE(ContinueOn());
    // A new save starts afresh and never touches the kept files.
    ASSERT_TRUE(SaveDataManager::Instance()->SaveGameData());
    EXPECT_EQ(Bytes(fs::path(dataDir) / aside[0]), "damaged last");
    EXPECT_EQ(Bytes(fs::path(dataDir) / asideSecond[0]), "damaged before");
}

// A save that cannot be written: the notice once per kind, the old file to the byte, the game on.
struct WriteTrouble {
    const char* what;
    Fault fault;             // made by the file system stand-in
    const char* blockingDir; // or a folder put where a file must go
    SaveProblem problem;
};

void PrintTo(const WriteTrouble& t, std::ostream* os) { *os << t.what; }

class TroubledDisk : public TitleFixture {
protected:
    std::shared_ptr<savetest::FaultyFileSystem> files = std::make_shared<savetest::FaultyFileSystem>();
    void BeforeBoot() override { SaveDataManager::SetFileSystem(files); }
    void TearDown() override {
        TitleFixture::TearDown();
        SaveDataManager::SetFileSystem(nullptr);
    }
};

class FailingSaves : public TroubledDisk, public ::testing::WithParamInterface<WriteTrouble> {};

TEST_P(FailingSaves, ShowANoticeOnceAndKeepTheOldFile) {
    const WriteTrouble& t = GetParam();
    auto* saves = SaveDataManager::Instance();
    Progress().CompleteQuest(QuestName::オープニングを見た);
    ASSERT_TRUE(saves->SaveGameData());
    ASSERT_TRUE(saves->SaveGameData()); // a second generation exists too
    fs::path main = fs::path(dataDir) / "SaveData", second = fs::path(dataDir) / "SaveData.bak";
    const std::string before = Bytes(main), secondBefore = Bytes(second);

    files->fault = t.fault;
    if (t.blockingDir) {
        fs::remove(fs::path(dataDir) / t.blockingDir);
        fs::create_directories(fs::path(dataDir) / t.blockingDir / "inside");
    }
    Progress().CompleteQuest(QuestName::チュートリアルを見た);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(saves->SaveGameData());
        Seconds(0.5);
    }
    Seconds(1);
    EXPECT_EQ(trace->Strings("notice", "text"), std::vector<std::string>{Text(t.problem)}) << t.what;
    EXPECT_EQ(Bytes(main), before) << t.what;
    if (!t.blockingDir)
        EXPECT_EQ(Bytes(second), secondBefore) << t.what;
    EXPECT_TRUE(NamesIn(dataDir, "SaveData.tmp").empty()) << "no temporary file left behind";
    EXPECT_TRUE(NamesIn(dataDir, "SaveData.bak.tmp").empty()) << "no temporary file left behind";
    EXPECT_TRUE(LoggedError("save failed")) << "the log says why";

    // The game goes on; once the trouble is gone the next save goes through.
    files->fault = Fault::None;
    if (t.blockingDir)
        fs::remove_all(fs::path(dataDir) / t.blockingDir);
    EXPECT_TRUE(saves->SaveGameData());
    EXPECT_EQ(Bytes(second), before) << "the good file became the second generation";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FailingSaves,
    ::testing::Values(WriteTrouble{"read-only folder", Fault::Open, nullptr, SaveProblem::WriteProtected},
                      WriteTrouble{"full disk", Fault::Write, nullptr, SaveProblem::DiskFull},
                      WriteTrouble{"a folder in the way", Fault::None, "SaveData.bak", SaveProblem::PathBlocked}));

TEST_F(TroubledDisk, EachKindOfFailureIsToldOnce) {
    auto* saves = SaveDataManager::Instance();
    ASSERT_TRUE(saves->SaveGameData());
    for (Fault f : {Fault::Open, Fault::Open, Fault::Write, Fault::Open, Fault::Write}) {
        files->fault = f;
        EXPECT_FALSE(saves->SaveGameData());
    }
    Seconds(2 * (NoticeBanner::SHOW_SECONDS + NoticeBanner::FADE_SECONDS) + 1);
    EXPECT_EQ(trace->Strings("notice", "text"),
              (std::vector<std::string>{Text(SaveProblem::WriteProtected), Text(SaveProblem::DiskFull)}));
}

} // namespace
} // namespace qh::title_testing
