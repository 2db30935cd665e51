/*
 * Sets up what the advert tests share: an engine, publishing settings, a captured log and a scene
 * with the manager and listener on one object. SetUp fills the global state first, because the
 * components depend on it when they start in Boot; TearDown then resets it for the next test. Boot
 * must come before manager or listener is used. Game time passes only through Frames and Seconds,
 * in fixed steps.
 */
#pragma once
#include "FakeAdsSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/Services.h"
#include "engine/services/SystemInfo.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdMobRewardListener.h"
#include "game/ads/PublishingSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qh::adstest {

// Every id is different, so a mixed-up platform or advert type shows in the failed check.
inline PublishingSettings TestPublishing() {
    PublishingSettings s;
    s.ads.androidAppId = "android-app";
    s.ads.iosAppId = "ios-app";
    s.ads.androidBannerId = "android-banner";
    s.ads.androidInterstitialId = "android-interstitial";
    s.ads.androidRewardId = "android-reward";
    s.ads.iosBannerId = "ios-banner";
    s.ads.iosInterstitialId = "ios-interstitial";
    s.ads.iosRewardId = "ios-reward";
    s.ads.testMode = true;
    s.ads.testDeviceId = "0123456789ABCDEF0123456789ABCDEF";
    return s;
}

// Keeps the log lines written while it lives.
class LogLines {
public:
    LogLines() {
        // The sink captures this object's address, so the destructor has to remove it before the
        // lines are gone.
        _id = Log::AddSink([this](LogLevel level, std::string_view m) {
            lines.push_back({level, std::string(m)});
        });
    }
    ~LogLines() { Log::RemoveSink(_id); }
    int Count(LogLevel level) const {
        int n = 0;
        for (auto& l : lines)
            n += l.first == level;
        return n;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& l : lines)
            out.push_back(l.second);
        return out;
    }
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    int _id;
};

// An engine with one scene holding the advert object, over the fake ads SDK (or the local one).
class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;
    Engine engine;
    // Plain pointers that own nothing: fake belongs to AdsSdk once set, and manager and listener
    // are filled in by the scene builder, so they are null until Boot.
    FakeAdsSdk* fake = nullptr;
    AdMobManager* manager = nullptr;
    AdMobRewardListener* listener = nullptr;

    virtual bool UseFakeSdk() const { return true; }

    void SetUp() override {
        Time::ResetAll();
        // Values pinned by an earlier test would otherwise still apply.
        SystemInfo::ClearPinned();
        SystemInfo::Pinned().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        SystemInfo::SetPlatform(RuntimePlatform::Android);
        MainThreadDispatcher::Clear();
        PublishingSettings::Set(TestPublishing());
        Services::Configure({.headless = true, .dataDir = "", .settingsPath = ""});
        Services::Install(engine);
        if (UseFakeSdk()) {
            auto sdk = std::make_unique<FakeAdsSdk>();
            fake = sdk.get();
            AdsSdk::SetCurrent(std::move(sdk));
        }
        engine.scenes().RegisterBuilder("Master", [this](Scene& s) {
            GameObject* go = s.CreateObject("AdMobManager");
            manager = go->AddComponent<AdMobManager>();
            listener = go->AddComponent<AdMobRewardListener>();
        });
    }
    void TearDown() override {
        Services::Uninstall();
        AdsSdk::SetCurrent(nullptr);
        SystemInfo::ClearPinned();
        PublishingSettings::Reload();
    }
    // Loads the scene; the components start on the first frame.
    void Boot() {
        engine.scenes().LoadSceneNow("Master");
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame: 0.5 s is 25 frames and 5.1 s is 255, even if the
    // division falls just short.
    void Seconds(double s) { Frames((int)(s / kFrame + 0.5)); }
};

} // namespace qh::adstest
