/*
 * Writes log lines to a file in a temporary directory and reads the result back, to check rotation
 * by size and the folding of repeated lines. The log is global, so the fixture closes the file and
 * restores the stderr level after each test.
 */
#include "engine/core/Log.h"
#include "support/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qh {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        dir = fs::temp_directory_path() / ("qh_log_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "quillhaven.log").string();
        Log::SetStderrLevel(LogLevel::Error);
    }
    void TearDown() override {
        Log::CloseFile();
        Log::SetStderrLevel(LogLevel::Info);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string file;
};

TEST_F(LogFileTest, AFullFileIsRotatedToOnePreviousFileAndNeverGrowsPastItsLimit) {
    constexpr size_t limit = 4096;
    ASSERT_TRUE(Log::OpenFile(file, limit));
    // About 79,000 bytes in all, some 19 times the limit, so the file rotates repeatedly and a
    // second old file would show.
    for (int i = 0; i < 2000; ++i)
        Log::Info("line number " + std::to_string(i) + " of a chatty run");
    Log::CloseFile();
    EXPECT_LE(fs::file_size(file), limit);
    ASSERT_TRUE(fs::exists(file + ".1"));
    EXPECT_LE(fs::file_size(file + ".1"), limit);
    EXPECT_FALSE(fs::exists(file + ".2"));
    EXPECT_NE(testing::FileText(file).find("line number 1999 of a chatty run"), std::string::npos);
}

TEST_F(LogFileTest, AFileAlreadyOverTheLimitIsSetAsideWhenOpened) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the log opens the file.
    std::ofstream(file) << std::string(10000, 'x');
    ASSERT_TRUE(Log::OpenFile(file, 4096));
    Log::Info("fresh");
    Log::CloseFile();
    EXPECT_EQ(testing::FileText(file), "[info] fresh\n");
    EXPECT_EQ(fs::file_size(file + ".1"), 10000u);
}

TEST_F(LogFileTest, ALineRepeatedEveryFrameIsWrittenOnceThenCounted) {
    std::vector<std::string> seen;
    int sink = Log::AddSink([&](LogLevel, std::string_view m) { seen.emplace_back(m); });
    ASSERT_TRUE(Log::OpenFile(file));
    for (int i = 0; i < 100; ++i)
        Log::Warning("no such clip: 'x'");
    Log::Warning("something else");
    Log::Warning("something else");
    // Closing writes the count still pending for the last line; the first count was written when a
    // different line arrived.
    Log::CloseFile();
    Log::RemoveSink(sink);
    EXPECT_EQ(testing::FileText(file), "[warning] no such clip: 'x'\n"
                          "[warning] (the line above came 99 more times)\n"
                          "[warning] something else\n"
                          "[warning] (the line above came 1 more time)\n");
    // Listeners still hear every line.
    EXPECT_EQ(seen.size(), 102u);
}

} // namespace
} // namespace qh
