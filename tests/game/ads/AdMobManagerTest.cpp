/*
 * Drives AdMobManager through real engine frames, mostly over a fake ads SDK that records what it
 * is asked for. Boot loads the scene and runs one frame, in which the components start and request
 * the first adverts; the tests then raise advert events by hand and look at the recorded adverts.
 * The last cases use the local SDK instead, where loading and closing take game time, so they step
 * the clock with Seconds.
 */
#include "AdsTestSupport.h"

#include "engine/services/LocalAdsSdk.h"

using namespace qh;
using namespace qh::adstest;

namespace {

using AdMobManagerTest = AdsFixture;

TEST_F(AdMobManagerTest, StartFindsTheListenerStartsTheSdkAndRequestsAnInterstitial) {
    Boot();
    EXPECT_EQ(manager->RewardListener(), listener);
    EXPECT_EQ(fake->appId, "android-app");
    EXPECT_EQ(fake->viewHost, manager->gameObject());
    ASSERT_EQ(fake->interstitials.size(), 1u);
    EXPECT_EQ(fake->lastInterstitial().loads.size(), 1u);
}

TEST_F(AdMobManagerTest, UnitsComeFromThePlatformAndTheTestMode) {
    struct Case {
        RuntimePlatform platform;
        bool testMode;
        std::string app, banner, interstitial, reward;
        size_t testDevices;
    } cases[] = {
        {RuntimePlatform::Android, true, "android-app", AdMobManager::TEST_ANDROID_BANNER_ID,
         AdMobManager::TEST_ANDROID_INTERSTITIAL_ID, AdMobRewardListener::TEST_ANDROID_REWARD_ID, 1},
        {RuntimePlatform::Android, false, "android-app", "android-banner", "android-interstitial",
         "android-reward", 0},
        {RuntimePlatform::IPhonePlayer, true, "ios-app", AdMobManager::TEST_IOS_BANNER_ID,
         AdMobManager::TEST_IOS_INTERSTITIAL_ID, AdMobRewardListener::TEST_IOS_REWARD_ID, 1},
        {RuntimePlatform::IPhonePlayer, false, "ios-app", "ios-banner", "ios-interstitial", "ios-reward", 0},
    };
    // Each pass builds its own engine, because platform, settings and SDK take effect when the
    // components start. All three must be set before the Frame call below.
    for (const auto& c : cases) {
        SystemInfo::SetPlatform(c.platform);
        auto settings = TestPublishing();
        settings.ads.testMode = c.testMode;
        PublishingSettings::Set(settings);
        auto sdk = std::make_unique<FakeAdsSdk>();
        // The SDK is moved into SetCurrent, so this plain pointer is the way to reach it. The
        // fixture's fake has been replaced and must not be used in this test.
        FakeAdsSdk* f = sdk.get();
        AdsSdk::SetCurrent(std::move(sdk));
        Engine e;
        Services::Install(e);
        AdMobManager* m = nullptr;
        e.scenes().RegisterBuilder("S", [&](Scene& s) {
            GameObject* go = s.CreateObject("AdMob");
            m = go->AddComponent<AdMobManager>();
            go->AddComponent<AdMobRewardListener>();
        });
        e.scenes().LoadSceneNow("S");
        e.Frame(kFrame);
        // Banners are made on request only; the interstitial and rewarded adverts already came
        // from the frame above.
        m->ShowBanner(AdPosition::Bottom);
        EXPECT_EQ(f->appId, c.app);
        ASSERT_EQ(f->banners.size(), 1u);
        EXPECT_EQ(f->banners[0]->unitId, c.banner);
        EXPECT_EQ(f->lastInterstitial().unitId, c.interstitial);
        EXPECT_EQ(f->lastRewarded().unitId, c.reward);
        EXPECT_EQ(f->banners[0]->loads.at(0).testDevices.size(), c.testDevices);
        EXPECT_EQ(f->lastInterstitial().loads.at(0).testDevices.size(), c.testDevices);
        EXPECT_EQ(f->lastRewarded().loads.at(0).testDevices.size(), c.testDevices);
        if (c.testDevices)
            EXPECT_EQ(f->banners[0]->loads[0].testDevices[0], "0123456789ABCDEF0123456789ABCDEF");
        Services::Uninstall();
    }
    SystemInfo::SetPlatform(RuntimePlatform::Android);
}

TEST_F(AdMobManagerTest, EachBannerReplacesTheLastAndDestroyKeepsTheHandle) {
    Boot();
    EXPECT_EQ(manager->GetBannerHeight(), 0.f) << "no banner requested yet";
    EXPECT_EQ(manager->GetBannerWidth(), 0.f);
    manager->DestroyBanner(); // nothing to destroy
    manager->ShowBanner(AdPosition::Bottom);
    manager->ShowBanner(AdPosition::Bottom);
    ASSERT_EQ(fake->banners.size(), 2u);
    EXPECT_TRUE(fake->banners[0]->destroyed);
    EXPECT_FALSE(fake->banners[1]->destroyed);
    EXPECT_EQ(fake->banners[1]->size, AdSize::SmartBanner());
    EXPECT_EQ(fake->banners[1]->position, AdPosition::Bottom);
    EXPECT_EQ(manager->GetBannerHeight(), 150.f);
    manager->DestroyBanner();
    EXPECT_TRUE(fake->banners[1]->destroyed);
    // DestroyBanner destroys the view but does not clear the pointer, so a non-null bannerView()
    // does not mean that a banner is showing.
    EXPECT_EQ(manager->bannerView().get(), fake->banners[1].get());
    manager->UseSmallBanner = true;
    manager->ShowBanner(AdPosition::Top);
    EXPECT_EQ(fake->banners[2]->size, AdSize::Banner());
}

TEST_F(AdMobManagerTest, BannerHeightInCanvasUnits) {
    // The result is pixels * reference / screen: 150 * 1920 / 2400 = 120, and 90 * 1280 / 1920 =
    // 60. A screen height of 0 gives 0 rather than a division by zero.
    struct Case {
        float pixels, reference;
        int screen;
        float expected;
    } cases[] = {
        {150, 1920, 2400, 120}, {75, 1920, 960, 150}, {0, 1920, 2400, 0},
        {150, 1920, 0, 0},      {90, 1280, 1920, 60},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(AdMobManager::PixelsToCanvas(c.pixels, c.reference, c.screen), c.expected)
            << c.pixels;

    Boot();
    SystemInfo::Pinned().screenHeight = 2400;
    EXPECT_EQ(manager->GetBannerHeightInCanvas(1920), 0.f);
    manager->ShowBanner(AdPosition::Bottom); // the fake reports 150 px
    EXPECT_FLOAT_EQ(manager->GetBannerHeightInCanvas(1920), 120.f);
}

TEST_F(AdMobManagerTest, CalculatedBannerHeightByDensityAndScreenHeight) {
    // The density is dpi / 160 rounded to a whole number, halves to even. The height is 32, 50 or
    // 90 times that, for screens up to 400 times it, up to 720 times it, and above. At 480 dpi the
    // density is 3, so 1920 is over 1200 but not over 2160 and gives 150. The log names the band
    // and, for the first two, its upper limit.
    struct Case {
        float dpi;
        int height;
        int expected;
        std::vector<std::string> log;
    } cases[] = {
        {160, 400, 32, {"Pattern 1", "400"}},    {160, 401, 50, {"Pattern 2", "720"}},
        {160, 720, 50, {"Pattern 2", "720"}},    {160, 721, 90, {"Pattern 3"}},
        {240, 800, 64, {"Pattern 1", "800"}},    // 1.5 rounds to 2
        {400, 1441, 180, {"Pattern 3"}},         // 2.5 rounds to 2
        {560, 1600, 128, {"Pattern 1", "1600"}}, // 3.5 rounds to 4
        {480, 1920, 150, {"Pattern 2", "2160"}},
    };
    for (const auto& c : cases) {
        // A fresh sink for each case, so Texts() holds only the lines of this call.
        LogLines log;
        EXPECT_EQ(AdMobManager::CalculateBannerHeight(c.dpi, c.height), c.expected)
            << c.dpi << " " << c.height;
        EXPECT_EQ(log.Texts(), c.log) << c.dpi << " " << c.height;
    }
    Boot();
    // The overload without arguments takes density and height from SystemInfo; 401 is one above
    // the first band at 160 dpi, hence 50.
    SystemInfo::Pinned().screenDpi = 160;
    SystemInfo::Pinned().screenHeight = 401;
    EXPECT_EQ(manager->CalculateBannerHeight(), 50);
}

TEST_F(AdMobManagerTest, InterstitialShowsOnlyWhenLoaded) {
    Boot();
    auto& ad = fake->lastInterstitial();
    // The fake never loads by itself, so this is the state between request and load, in which a
    // show is dropped without reaching the advert.
    EXPECT_FALSE(manager->IsLoadedInterstitial());
    manager->ShowInterstitial();
    EXPECT_EQ(ad.shows, 0);
    ad.loaded = true;
    EXPECT_TRUE(manager->IsLoadedInterstitial());
    manager->ShowInterstitial();
    EXPECT_EQ(ad.shows, 1);
    manager->DestroyInterstitial();
    EXPECT_TRUE(ad.destroyed);
}

TEST_F(AdMobManagerTest, AClosedInterstitialRequestsTheNextFirstThenRunsTheCallbackOnce) {
    Boot();
    // Held here because lastInterstitial() means the replacement as soon as the close is handled.
    auto first = fake->interstitials.back();
    size_t interstitialsWhenCalled = 0;
    int closedRuns = 0;
    // The count taken inside the callback proves the order: 2 means the replacement already
    // existed, 1 would mean the callback ran first.
    manager->SetCallbackInterstitialClosed([&] {
        ++closedRuns;
        interstitialsWhenCalled = fake->interstitials.size();
    });
    first->OnAdClosed.Invoke();
    EXPECT_EQ(closedRuns, 1);
    EXPECT_EQ(interstitialsWhenCalled, 2u) << "the next advert was requested before the callback";
    EXPECT_TRUE(first->destroyed);
    EXPECT_EQ(fake->lastInterstitial().loads.size(), 1u);
    fake->lastInterstitial().OnAdClosed.Invoke();
    EXPECT_EQ(closedRuns, 1) << "a second close without a new callback runs nothing";
    EXPECT_EQ(fake->interstitials.size(), 3u);
}

TEST_F(AdMobManagerTest, OpenedCallbackIsOneShotAndHandlersLog) {
    Boot();
    int opened = 0;
    manager->SetCallbackInterstitialOpened([&] { ++opened; });
    LogLines log;
    fake->lastInterstitial().OnAdOpening.Invoke();
    fake->lastInterstitial().OnAdOpening.Invoke();
    fake->lastInterstitial().OnAdFailedToLoad.Invoke("No fill");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "HandleInterstitialOpened event received", "HandleInterstitialOpened event received",
                  "HandleInterstitialFailedToLoad event received with message: No fill"}));
    EXPECT_EQ(fake->interstitials.size(), 1u) << "a failed load is not retried";
}

class LocalAdMobTest : public AdsFixture {
protected:
    // No fake is installed, so the fake pointer stays null and only the manager and listener can
    // be used here.
    bool UseFakeSdk() const override { return false; }
};

TEST_F(LocalAdMobTest, DeathPathWithTheStandIn) {
    // As the forest and the final battle do: check, set the callback, show.
    Boot();
    Seconds(0.5);
    ASSERT_TRUE(manager->IsLoadedInterstitial());
    bool back = false;
    manager->SetCallbackInterstitialClosed([&] { back = true; });
    manager->ShowInterstitial();
    // The local SDK closes the advert by itself: not yet after 0.5 s, but by 1.1 s.
    Seconds(0.5);
    EXPECT_FALSE(back);
    Seconds(0.6);
    EXPECT_TRUE(back);
    Seconds(0.5);
    EXPECT_TRUE(manager->IsLoadedInterstitial()) << "the next one loaded meanwhile";
}

// The banner is 75 px high here, where CalculateBannerHeight would give 100 for the same screen,
// since it rounds the density of 1.5 up to 2. The two figures must not be taken as equal.
TEST_F(LocalAdMobTest, BannerSizeFromTheStandInAndGoneAfterDestroy) {
    Boot();
    manager->ShowBanner(AdPosition::Bottom);
    EXPECT_FLOAT_EQ(manager->GetBannerHeight(), 75.f); // 540x960 at 240 dpi
    EXPECT_FLOAT_EQ(manager->GetBannerWidth(), 540.f);
    Seconds(0.5);
    auto& sdk = dynamic_cast<LocalAdsSdk&>(AdsSdk::Current());
    EXPECT_EQ(sdk.BannersOnScreen().size(), 1u);
    manager->DestroyBanner();
    EXPECT_TRUE(sdk.BannersOnScreen().empty());
    EXPECT_EQ(manager->GetBannerHeight(), 0.f);
}

} // namespace
