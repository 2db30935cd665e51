// One writer per save: a folder lock per game, and temp files that are never somebody else's file.
#include "SaveTestSupport.h"

#include "game/save/DataFolderLock.h"
#include "game/save/SaveFileStore.h"
#include "support/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace qh::savetest {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderLock, ASecondGameOnTheFolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    // Both locks live in one process here, so a kind of lock that is owned per process would let
    // the second one through and fail this test.
    DataFolderLock first, second;
    std::string error;
    ASSERT_TRUE(first.Acquire(dir.path(), error)) << error;
    EXPECT_FALSE(second.Acquire(dir.path(), error));
    EXPECT_EQ(error, "another game is running on the data folder " + dir.path());
    first.Release();
    EXPECT_TRUE(second.Acquire(dir.path(), error)) << error;
}

TEST(DataFolderLock, HoldsAgainstAnotherProcess) {
    TempDir dir;
    DataFolderLock mine;
    std::string error;
    ASSERT_TRUE(mine.Acquire(dir.path(), error)) << error;
    pid_t child = fork();
    if (child == 0) {
        DataFolderLock theirs;
        std::string e;
        // _exit ends the child at once: no destructor of the inherited dir and mine runs, and the
        // child doesn't go on into the remaining tests. 3 stands for refused, 0 for a lock wrongly
        // won.
        _exit(theirs.Acquire(dir.path(), e) ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code means something only if the child ended by itself, so a crash stops the test
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(SaveTempFile, APlantedLinkAtAnyTempNameIsLeftAloneAndTheSaveStillLands) {
    TempDir dir;
    TempDir outside;
    const std::string victim = outside.File("victim.txt");
    WriteBytes(victim, "not yours");
    SaveFileStore store(dir.File("SaveData"));
    // Links at the old fixed name and at a name the store would pick.
    fs::create_symlink(victim, dir.File("SaveData.tmp"));
    fs::create_symlink(victim, store.NewTempPath());
    std::string error;
    ASSERT_TRUE(store.WriteAtomic("saved", error)) << error;
    // Text written through a link would have landed in the victim, so its old content shows that
    // neither link was followed.
    EXPECT_EQ(qh::testing::FileText(victim), "not yours");
    EXPECT_EQ(qh::testing::FileText(dir.File("SaveData")), "saved");
    EXPECT_TRUE(fs::is_symlink(dir.File("SaveData.tmp")));
}

TEST(SaveTempFile, EveryWriteUsesAFreshNameSoTwoWritersNeverShareOne) {
    SaveFileStore store("/tmp/some/SaveData");
    std::set<std::string> names;
    for (int i = 0; i < 100; ++i)
        names.insert(store.NewTempPath());
    // The set drops duplicates, so 100 entries means 100 different names.
    EXPECT_EQ(names.size(), 100u);
    EXPECT_EQ(names.begin()->rfind("/tmp/some/SaveData.tmp-", 0), 0u);
}

TEST(SaveTempFile, OpeningForWriteNeverReusesWhatIsThere) {
    TempDir dir;
    WriteBytes(dir.File("existing"), "old");
    // This local hides the namespace alias fs for the rest of the test.
    SaveFileSystem fs;
    std::string error;
    EXPECT_LT(fs.OpenForWrite(dir.File("existing"), error), 0);
    EXPECT_EQ(qh::testing::FileText(dir.File("existing")), "old");
}

} // namespace
} // namespace qh::savetest
