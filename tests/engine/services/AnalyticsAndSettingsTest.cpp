#include "ServicesTestSupport.h"

#include "engine/services/LocalAdsSdk.h"
#include "engine/services/LocalAnalytics.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace qh;
using namespace qh::servicestest;
namespace fs = std::filesystem;

namespace {

class LocalAnalyticsTest : public ServicesFixture {
protected:
    fs::path dir;
    void SetUp() override {
        ServicesFixture::SetUp();
        // The process id keeps test processes running side by side out of each other's directory;
        // anything left there by an earlier run is removed next.
        dir = fs::temp_directory_path() / ("qh-analytics-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Services::SetDataDir(dir.string());
    }
    void TearDown() override {
        Services::SetDataDir("");
        fs::remove_all(dir);
        ServicesFixture::TearDown();
    }
    // Parses the log line by line. A line that is not valid JSON throws and fails the test, while
    // a log that was never created gives an empty list.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / LocalAnalytics::FileName);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

// The event logged before collection is enabled is dropped, not held back: only two lines are
// written, and the login event comes first.
TEST_F(LocalAnalyticsTest, EventsAreAppendedAsJsonLinesWithTheUserSettings) {
    LocalAnalytics a;
    a.LogEvent("ignored"); // collection is off until enabled
    a.SetAnalyticsCollectionEnabled(true);
    a.SetUserId("user_1");
    a.SetUserProperty(AnalyticsSdk::UserPropertySignUpMethod, "Google");
    a.SetMinimumSessionDuration(10);
    a.SetSessionTimeoutDuration(1800);
    a.LogEvent(AnalyticsSdk::EventLogin);
    a.LogEvent("level_up", {{"level", 2}});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "login");
    EXPECT_EQ(lines[0]["user_id"], "user_1");
    EXPECT_EQ(lines[0]["user_properties"]["sign_up_method"], "Google");
    EXPECT_EQ(lines[0]["minimum_session_duration"], 10);
    EXPECT_EQ(lines[0]["session_timeout_duration"], 1800);
    EXPECT_EQ(lines[1]["params"]["level"], 2);
}

// The callback must not run inside the call itself, only during the next frame. It writes to a
// local of the loop body, so that frame has to run within the same pass.
TEST_F(LocalAnalyticsTest, TheDependencyCheckAnswersOnALaterFrameWithTheSetting) {
    for (auto status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        LocalAnalytics a(status);
        std::optional<DependencyStatus> got;
        a.CheckAndFixDependenciesAsync([&](DependencyStatus s) { got = s; });
        EXPECT_FALSE(got.has_value());
        Frames(1);
        EXPECT_EQ(got, status);
    }
}

TEST_F(ServicesFixture, SettingsConfigureTheStandIns) {
    auto settings = nlohmann::json::parse(R"({
        "platform": "IPhonePlayer", "screenDpi": 320, "network": "none",
        "ads": {"rewarded": {"latency": 2.0, "fillRate": 3.0}, "rewardedCountdown": 4},
        "analytics": {"dependencyStatus": "UnavailableUpdating"}
    })");
    EXPECT_TRUE(Services::ApplySettings(settings));
    EXPECT_EQ(SystemInfo::Platform(), RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(SystemInfo::ScreenDpi(), 320.f);
    EXPECT_EQ(SystemInfo::InternetReachability(), NetworkReachability::NotReachable);
    auto& ads = dynamic_cast<LocalAdsSdk&>(AdsSdk::Current()).settings();
    EXPECT_EQ(ads.rewarded.latency, 2.f);
    EXPECT_EQ(ads.rewarded.fillRate, 1.f) << "clamped";
    EXPECT_EQ(ads.rewardedCountdown, 4.f);
    std::optional<DependencyStatus> got;
    AnalyticsSdk::Current().CheckAndFixDependenciesAsync([&](DependencyStatus s) { got = s; });
    Frames(1);
    EXPECT_EQ(got, DependencyStatus::UnavailableUpdating);

    EXPECT_FALSE(Services::ApplySettings(nlohmann::json::parse(R"({"platform": "Symbian"})")));
    EXPECT_EQ(SystemInfo::Platform(), RuntimePlatform::IPhonePlayer) << "a bad value changes nothing";
    // The platform is static state that outlives the test, so it is set back.
    SystemInfo::SetPlatform(RuntimePlatform::Android);
}

// Reads the real settings resource, so changing these values there means changing them here too.
TEST_F(ServicesFixture, TheShippedSettingsFileIsReadable) {
    Services::Configure({.headless = true, .dataDir = "", .settingsPath = "Settings/Sdk"});
    auto& ads = dynamic_cast<LocalAdsSdk&>(AdsSdk::Current()).settings();
    EXPECT_EQ(ads.rewarded.latency, 0.5f);
    EXPECT_EQ(SystemInfo::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(SystemInfo::ScreenDpi(), 240.f);
}

} // namespace

namespace {

// The first engine is destroyed while the services are still installed on it. Installing on the
// second must then not use a hook id remembered from the first, since that id may belong to
// someone else's hook here. The counter shows that the other hook survives both Install and
// Uninstall.
TEST(ServicesHookTest, ANewEngineIsNeverMistakenForAGoneOne) {
    int ticks = 0;
    std::optional<qh::Engine> first;
    first.emplace();
    qh::Services::Install(*first);
    first.reset();
    qh::Engine second;
    int other = second.AddHook(qh::Engine::Phase::Input, [&](float) { ++ticks; });
    qh::Services::Install(second); // must not remove the other hook, whatever its id
    second.Frame(0.02f);
    EXPECT_EQ(ticks, 1);
    qh::Services::Uninstall();
    second.Frame(0.02f);
    EXPECT_EQ(ticks, 2);
    second.RemoveHook(other);
}

} // namespace
