/*
 * Checks the order in which FirebaseManager sets up analytics. A fake SDK writes each call into
 * one list, and its answer to the dependency check comes through the main thread queue, so the
 * manager has to wait for it. Only a good answer leads to the settings and then the login event; a
 * bad one leaves a single error in the log.
 */
#include "AdsTestSupport.h"

#include "engine/services/AnalyticsSdk.h"
#include "game/ads/FirebaseManager.h"

using namespace qh;
using namespace qh::adstest;

namespace {

// Records every call in order.
class FakeAnalytics : public AnalyticsSdk {
public:
    DependencyStatus answer = DependencyStatus::Available;
    std::vector<std::string> calls;
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        calls.push_back("check");
        // Copied now because the lambda runs later; the posted call then depends on neither this
        // object nor a later change of answer.
        auto a = answer;
        MainThreadDispatcher::Post([done, a] { done(a); });
    }
    void SetAnalyticsCollectionEnabled(bool e) override {
        calls.push_back(std::string("collection:") + (e ? "on" : "off"));
    }
    void SetUserProperty(const std::string& n, const std::string& v) override {
        calls.push_back("property:" + n + "=" + v);
    }
    void SetUserId(const std::string& id) override { calls.push_back("user:" + id); }
    void SetMinimumSessionDuration(double s) override {
        // Without the cast, to_string would write 10.000000 for a double; with it the entry reads
        // minimum:10.
        calls.push_back("minimum:" + std::to_string((int)s));
    }
    void SetSessionTimeoutDuration(double s) override {
        calls.push_back("timeout:" + std::to_string((int)s));
    }
    // The parameters are dropped; only the event name is compared.
    void LogEvent(const std::string& name, const nlohmann::ordered_json&) override {
        calls.push_back("event:" + name);
    }
};

class FirebaseManagerTest : public AdsFixture {
protected:
    FakeAnalytics* analytics = nullptr;
    FirebaseManager* firebase = nullptr;
    void SetUp() override {
        AdsFixture::SetUp();
        // The fake must be current before the scene's first frame, since the manager makes its
        // first call as it starts. The scene below holds no advert objects, so manager and
        // listener stay null.
        auto a = std::make_unique<FakeAnalytics>();
        analytics = a.get();
        AnalyticsSdk::SetCurrent(std::move(a));
        engine.scenes().RegisterBuilder("Analytics", [this](Scene& s) {
            firebase = s.CreateObject("FirebaseManager")->AddComponent<FirebaseManager>();
        });
    }
    void TearDown() override {
        AnalyticsSdk::SetCurrent(nullptr);
        AdsFixture::TearDown();
    }
};

TEST_F(FirebaseManagerTest, ASuccessfulCheckSetsEverythingBeforeTheLoginEvent) {
    engine.scenes().LoadSceneNow("Analytics");
    EXPECT_EQ(firebase->dependencyStatus, DependencyStatus::UnavailableOther) << "until the check answers";
    EXPECT_FALSE(firebase->firebaseInitialized);
    Frames(1); // starts, and the answer comes back on the main thread within the frame
    EXPECT_EQ(analytics->calls,
              (std::vector<std::string>{"check", "collection:on", "property:sign_up_method=Google",
                                        "user:uber_user_510", "minimum:10", "timeout:1800", "event:login"}));
    EXPECT_EQ(firebase->dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(firebase->firebaseInitialized);
    Frames(100);
    EXPECT_EQ(analytics->calls.size(), 7u) << "once per run";
}

TEST_F(FirebaseManagerTest, AFailedCheckLogsOneErrorAndNeverTheLogin) {
    analytics->answer = DependencyStatus::UnavailableMissing;
    LogLines log;
    engine.scenes().LoadSceneNow("Analytics");
    Frames(50);
    // The check stands alone: the settings that would come before the login are not made either.
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"check"});
    EXPECT_EQ(firebase->dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(firebase->firebaseInitialized);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // The count above guarantees at least one line, so back() has something to return.
    EXPECT_NE(log.Texts().back().find("UnavailableMissing"), std::string::npos);
}

} // namespace
