// The game as a player's system runs it: a separate process that a SIGTERM or Ctrl-C stops.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Starts a headless run that would last an hour of game time.
pid_t StartLongHeadlessRun(const fs::path& dataDir) {
    std::vector<std::string> args = {QH_GAME_BINARY, "--headless", "--data-dir", dataDir.string(),
                                     "--quit-after", "3600"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawn(&pid, QH_GAME_BINARY, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

// The exit status, or nullopt if it has not ended within `limit`.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

TEST(OneGamePerFolder, ASecondGameOnTheSameDataFolderExitsWithoutTouchingTheSave) {
    fs::path dir = fs::temp_directory_path() / ("qh_twogames_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    pid_t first = StartLongHeadlessRun(dir);
    ASSERT_GT(first, 0);
    std::this_thread::sleep_for(700ms);
    pid_t second = StartLongHeadlessRun(dir);
    ASSERT_GT(second, 0);
    auto status = WaitFor(second, 10s);
    // The first game plays on undisturbed until it is told to stop.
    ASSERT_FALSE(WaitFor(first, 0ms)) << "the first game ended";
    kill(first, SIGTERM);
    auto firstStatus = WaitFor(first, 10s);
    ASSERT_TRUE(status) << "the second game kept running";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    ASSERT_TRUE(firstStatus);
    EXPECT_EQ(WEXITSTATUS(*firstStatus), 128 + SIGTERM);
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    fs::remove_all(dir);
}

TEST(QuitSignal, EndsAHeadlessRunPromptlyWithTheSignalsExitCode) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::path dir = fs::temp_directory_path() / ("qh_signal_" + std::to_string(::getpid()) + "_" +
                                                    std::to_string(signal));
        fs::create_directories(dir);
        pid_t pid = StartLongHeadlessRun(dir);
        ASSERT_GT(pid, 0);
        // Let it boot into the title, where it saves nothing yet but runs its frames.
        std::this_thread::sleep_for(700ms);
        ASSERT_FALSE(WaitFor(pid, 0ms)) << "ended before the signal";
        kill(pid, signal);
        auto status = WaitFor(pid, 10s);
        if (!status) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            FAIL() << "still running 10 s after the signal";
        }
        // Ended by its own hand (no signal death), saying which signal stopped it.
        ASSERT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 128 + signal);
        fs::remove_all(dir);
    }
}

} // namespace
