/*
 * Runs real child processes through ProcessLauncher and UrlOpener and checks what reaches them.
 * SetUp writes a small shell script and registers it as the opener; the script leaves its argument
 * count and first argument in args.txt, which Output reads back. UrlOpener::Open does not wait for
 * its child, so a test that expects the file polls with WaitForOpener, and one that expects none
 * sleeps briefly before it looks. The headless switch decides whether Open starts a process or
 * only traces the address, so each test that opens one sets the switch itself.
 */
#include "ServicesTestSupport.h"

#include "engine/services/ProcessLauncher.h"
#include "engine/services/UrlOpener.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace qh;
using namespace qh::servicestest;
namespace fs = std::filesystem;

namespace {

// A stand-in opener that writes how many arguments it got and the first one, untouched.
class ProcessLauncherTest : public ServicesFixture {
protected:
    fs::path dir;
    fs::path opener;
    fs::path output;

    void SetUp() override {
        ServicesFixture::SetUp();
        dir = fs::temp_directory_path() / ("qh-spawn-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        output = dir / "args.txt";
        opener = dir / "fake-opener";
        // The stream is a temporary, so the script is closed at the end of this statement. Linux
        // refuses to execute a file that is still open for writing.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" << output.string() << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
        UrlOpener::SetProgram(opener.string());
    }
    void TearDown() override {
        UrlOpener::SetProgram("xdg-open");
        fs::remove_all(dir);
        ServicesFixture::TearDown();
    }
    std::string Output() const {
        std::ifstream in(output);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Waits for the opener the URL opener started (it reaps it later itself).
    void WaitForOpener() {
        // Each loop gives up after 500 waits of 10 ms, about 5 s. The shell creates the file
        // before printf fills it, so its existence alone does not prove the text is complete; the
        // second loop waits until the child has ended.
        for (int i = 0; i < 500 && !fs::exists(output); ++i)
            usleep(10000);
        for (int i = 0; i < 500 && ProcessLauncher::Unreaped() > 0; ++i) {
            ProcessLauncher::ReapFinished();
            usleep(10000);
        }
    }
};

TEST_F(ProcessLauncherTest, AnAddressWithShellMetacharactersArrivesAsOneUntouchedArgument) {
    // A shell that interpreted one of the first three addresses would create this file, so its
    // absence shows that none did.
    std::string pwned = (dir / "pwned").string();
    const std::string urls[] = {
        "mailto:a@b.example?subject=$(touch " + pwned + ")&body=x",
        "https://x.example/`touch " + pwned + "`",
        "https://x.example/;touch " + pwned + ";|cat>" + pwned + " 'q' \"d\" * ~ \\n",
        "market://details?id=a b\tc\nd&e=$HOME",
    };
    Services::SetHeadless(false);
    for (const auto& url : urls) {
        // Without this, WaitForOpener would accept the file left by the previous address.
        fs::remove(output);
        ASSERT_TRUE(UrlOpener::Open(url));
        WaitForOpener();
        EXPECT_EQ(Output(), "1\n" + url);
        EXPECT_FALSE(fs::exists(pwned)) << url;
    }
    EXPECT_EQ(ProcessLauncher::Unreaped(), 0u);
}

TEST_F(ProcessLauncherTest, SpawnPassesEveryArgumentAndReportsTheExitStatus) {
    // The script prints only its first argument, so "$second" shows up just in the count of 2.
    // Wait returns after the child has ended, so the output can be read without polling.
    auto pid = ProcessLauncher::Spawn({opener.string(), "first arg", "$second"});
    ASSERT_TRUE(pid.has_value());
    EXPECT_EQ(ProcessLauncher::Wait(*pid), 0);
    EXPECT_EQ(Output(), "2\nfirst arg");
}

TEST_F(ProcessLauncherTest, AMissingProgramIsReportedNotThrown) {
    EXPECT_FALSE(ProcessLauncher::Spawn({(dir / "no-such-program").string(), "x"}).has_value());
    EXPECT_FALSE(ProcessLauncher::Spawn({}).has_value());
    Services::SetHeadless(false);
    UrlOpener::SetProgram((dir / "no-such-program").string());
    EXPECT_FALSE(UrlOpener::Open("https://x.example/"));
}

TEST_F(ProcessLauncherTest, HeadlessOnlyTracesTheAddress) {
    TraceEvents opened("open_url");
    Services::SetHeadless(true);
    EXPECT_TRUE(UrlOpener::Open("mailto:someone@x.example"));
    // Gives an opener started by mistake 50 ms to leave its file.
    usleep(50000);
    EXPECT_FALSE(fs::exists(output));
    ASSERT_EQ(opened.events.size(), 1u);
    EXPECT_EQ(opened.events[0]["url"], "mailto:someone@x.example");
}

TEST_F(ProcessLauncherTest, AnAddressThatLooksLikeAnOptionIsNotHandedOver) {
    Services::SetHeadless(false);
    EXPECT_FALSE(UrlOpener::Open("--help"));
    EXPECT_FALSE(UrlOpener::Open(""));
    usleep(50000);
    EXPECT_FALSE(fs::exists(output));
}

} // namespace
