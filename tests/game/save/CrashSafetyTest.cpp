// A save killed at a random moment must leave an intact file: the previous one or the new one.
#include "SaveTestSupport.h"
#include "game/save/QuestName.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDataFacts.h"
#include "game/save/SaveFileStore.h"
#include "game/save/SaveFormatError.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

using namespace qh;
using namespace qh::savetest;

namespace {

// Save number k: its frame rate names it, the rest grows with it so files differ in length.
SaveData Generation(int k) {
    SaveData d;
    d.ConfigData.SetFrameRate(k);
    for (int i = 0; i <= k % 76; ++i)
        d.GameData.CompleteQuest(QuestName::All[static_cast<std::size_t>(i)]);
    for (int i = 0; i < k % 9; ++i)
        d.GameData.AddItem("item" + std::to_string(i));
    return d;
}

// Round r's child saves generations r*10000+1, r*10000+2, ... until it is killed, and tells the
// parent through `ready` once the first one is on disk.
[[noreturn]] void SaveForever(const std::string& path, int round, int ready) {
    SaveFileStore store(path);
    StringEncryptor enc = ReferenceEncryptor();
    for (int k = round * 10000 + 1;; ++k) {
        std::string error;
        Generation(k).SaveTo(store, enc, nullptr, error);
        if (k == round * 10000 + 1) {
            char one = 1;
            (void)!::write(ready, &one, 1);
        }
    }
}

} // namespace

TEST(CrashSafetyTest, KilledMidSaveLeavesAnIntactFile) {
    TempDir dir;
    const std::string path = dir.File("SaveData");
    std::string error;
    ASSERT_TRUE(Generation(0).SaveTo(SaveFileStore(path), ReferenceEncryptor(), nullptr, error)) << error;

    std::mt19937 rng(2024);
    int previous = 0;
    for (int round = 1; round <= 25; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveForever(path, round, pipeFds[1]);
        }
        close(pipeFds[1]); // so the read ends if the child dies before it saved
        char one = 0;
        const bool started = ::read(pipeFds[0], &one, 1) == 1;
        close(pipeFds[0]);
        // Somewhere within the next few saves, at any point of one.
        if (started)
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 8000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(started) << "round " << round << ": the child never saved";

        SaveData onDisk;
        try {
            onDisk = SaveData::FromFileText(ReadBytes(path), ReferenceEncryptor());
        } catch (const SaveFormatError& e) {
            FAIL() << "round " << round << ": torn file, " << e.layerName() << ": " << e.what();
        }
        const int k = onDisk.ConfigData.FrameRate;
        SaveData expected = Generation(k);
        EXPECT_EQ(SaveDataFacts::Describe(onDisk), SaveDataFacts::Describe(expected)) << "round " << round;
        EXPECT_GT(k, round * 10000) << "round " << round << ": the first save of the round was already done";
        EXPECT_GE(k, previous);
        previous = k;
    }
}
