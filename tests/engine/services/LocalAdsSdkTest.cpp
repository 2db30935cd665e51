#include "ServicesTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdsOverlay.h"
#include "engine/services/BannerView.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/LocalAdsSdk.h"
#include "engine/services/LocalBannerView.h"
#include "engine/services/RewardedAd.h"

using namespace qh;
using namespace qh::servicestest;

namespace {

// Records the events of any of the three handles as text, in order of delivery.
struct Recorder {
    // The handlers hold a pointer to the recorder, so it must stay in place for as long as a
    // watched advert can still raise events.
    std::vector<std::string> seen;
    template <class Ad> void Watch(Ad& ad) {
        ad.OnAdLoaded.Add([this] { seen.push_back("loaded"); });
        ad.OnAdFailedToLoad.Add([this](const std::string& m) { seen.push_back("failed_to_load:" + m); });
        ad.OnAdOpening.Add([this] { seen.push_back("opening"); });
        ad.OnAdClosed.Add([this] { seen.push_back("closed"); });
    }
    void WatchRewarded(RewardedAd& ad) {
        Watch(ad);
        ad.OnUserEarnedReward.Add([this](const Reward&) { seen.push_back("reward"); });
        ad.OnAdFailedToShow.Add([this](const std::string&) { seen.push_back("failed_to_show"); });
    }
};

class LocalAdsSdkTest : public ServicesFixture {
protected:
    // The cast is to a reference, so it throws if some other SDK is current.
    LocalAdsSdk& sdk() { return dynamic_cast<LocalAdsSdk&>(AdsSdk::Current()); }
    TraceEvents ads{"ad"};

    // A rewarded video, its events recorded, loaded and then asked to show.
    std::shared_ptr<RewardedAd> ShowRewarded(Recorder& rec) {
        auto r = sdk().CreateRewarded("r");
        rec.WatchRewarded(*r);
        r->LoadAd({});
        // Just long enough for the default load delay; Show needs a loaded advert.
        Seconds(0.5f);
        r->Show();
        return r;
    }
};

TEST_F(LocalAdsSdkTest, EveryFormatLoadsAfterHalfASecondByDefault) {
    Recorder banner, interstitial, rewarded;
    auto b = sdk().CreateBanner("b", AdSize::SmartBanner(), AdPosition::Bottom);
    auto i = sdk().CreateInterstitial("i");
    auto r = sdk().CreateRewarded("r");
    banner.Watch(*b);
    interstitial.Watch(*i);
    rewarded.WatchRewarded(*r);
    b->LoadAd({});
    i->LoadAd({});
    r->LoadAd({});
    // The two waits bracket the half second: nothing at 0.48 s, everything loaded by 0.52 s.
    Seconds(0.48f);
    EXPECT_TRUE(banner.seen.empty());
    EXPECT_FALSE(i->IsLoaded());
    EXPECT_FALSE(r->IsLoaded());
    Seconds(0.04f);
    EXPECT_EQ(banner.seen, std::vector<std::string>{"loaded"});
    EXPECT_EQ(interstitial.seen, std::vector<std::string>{"loaded"});
    EXPECT_EQ(rewarded.seen, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(i->IsLoaded());
    EXPECT_TRUE(r->IsLoaded());
}

// The network case keeps a fill rate of 1, so its error can come only from the missing connection,
// and the no-fill case has a working network for the same reason.
TEST_F(LocalAdsSdkTest, LoadFailuresByFillRateAndNetwork) {
    struct Case {
        float fillRate;
        std::optional<NetworkReachability> network;
        std::string expected;
    } cases[] = {
        {0.f, NetworkReachability::ReachableViaLocalAreaNetwork, "failed_to_load:No fill"},
        {1.f, NetworkReachability::NotReachable, "failed_to_load:Network Error"},
        {1.f, NetworkReachability::ReachableViaCarrierDataNetwork, "loaded"},
    };
    for (const auto& c : cases) {
        sdk().settings().rewarded.fillRate = c.fillRate;
        SystemInfo::Pinned().reachability = c.network;
        Recorder rec;
        auto r = sdk().CreateRewarded("r");
        rec.WatchRewarded(*r);
        r->LoadAd({});
        Seconds(0.6f);
        EXPECT_EQ(rec.seen, std::vector<std::string>{c.expected}) << c.fillRate;
    }
}

TEST_F(LocalAdsSdkTest, HalfFillRateFillsSomeLoadsAndNotOthers) {
    sdk().settings().interstitial.fillRate = 0.5f;
    sdk().settings().interstitial.latency = 0;
    int loaded = 0, failed = 0;
    for (int n = 0; n < 40; ++n) {
        auto i = sdk().CreateInterstitial("i");
        i->OnAdLoaded.Add([&] { ++loaded; });
        i->OnAdFailedToLoad.Add([&](const std::string&) { ++failed; });
        i->LoadAd({});
        Frames(1);
    }
    EXPECT_EQ(loaded + failed, 40);
    // With 40 loads at one half, about 20 are expected with a spread of about 3, so a count of 5
    // or fewer is very unlikely by chance.
    EXPECT_GT(loaded, 5);
    EXPECT_GT(failed, 5);
}

TEST_F(LocalAdsSdkTest, InterstitialShowsOnlyWhenLoadedAndClosesByItselfHeadless) {
    Recorder rec;
    auto i = sdk().CreateInterstitial("i");
    rec.Watch(*i);
    i->Show(); // nothing loaded yet
    Frames(1);
    EXPECT_TRUE(rec.seen.empty());
    i->LoadAd({});
    Seconds(0.5f);
    i->Show();
    EXPECT_FALSE(i->IsLoaded()) << "an advert is shown once";
    Frames(1);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "opening"}));
    // The handle and the SDK see the same object through different base classes, so it is cast
    // before the addresses are compared.
    EXPECT_EQ(sdk().FullScreenAd().get(), dynamic_cast<LocalAdBase*>(i.get()));
    Seconds(1.0f);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_EQ(sdk().FullScreenAd(), nullptr);
}

// The countdown is 5 seconds by default: after 4.9 about 0.1 is left, and the next 0.2 pass the
// end. The reward has to arrive before the close.
TEST_F(LocalAdsSdkTest, RewardedCountsDownGrantsTheRewardThenCloses) {
    Recorder rec;
    auto r = ShowRewarded(rec);
    Seconds(4.9f);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "opening"}));
    ASSERT_NE(sdk().FullScreenAd(), nullptr);
    EXPECT_NEAR(sdk().FullScreenAd()->CountdownLeft(), 0.1f, 0.03f);
    Seconds(0.2f);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    EXPECT_EQ(ads.AdEvents().back(), "rewarded:closed");
}

// Closes at 2 seconds, before the countdown ends. Running on to 6 shows that no reward turns up
// late either.
TEST_F(LocalAdsSdkTest, RewardedClosedEarlyEarnsNothing) {
    sdk().settings().headlessRewardedCloseAfter = 2.f;
    Recorder rec;
    auto r = ShowRewarded(rec);
    Seconds(6.f);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

// The failed attempt still uses up the advert: it is no longer loaded, and neither opening nor
// closed is raised.
TEST_F(LocalAdsSdkTest, RewardedThatFailsToShowReportsOnlyThat) {
    sdk().settings().rewarded.failToShow = true;
    Recorder rec;
    auto r = ShowRewarded(rec);
    Seconds(6.f);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "failed_to_show"}));
    EXPECT_FALSE(r->IsLoaded());
}

// No frame runs between the two Show calls, so the second is refused even though the first
// advert's opening has not been delivered yet.
TEST_F(LocalAdsSdkTest, OnlyOneFullScreenAdvertAtATime) {
    auto i = sdk().CreateInterstitial("i");
    auto r = sdk().CreateRewarded("r");
    Recorder rec;
    rec.WatchRewarded(*r);
    i->LoadAd({});
    r->LoadAd({});
    Seconds(0.5f);
    i->Show();
    r->Show();
    Frames(1);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "failed_to_show"}));
}

TEST_F(LocalAdsSdkTest, AHandlerMayDestroyAndReplaceItsOwnAdvert) {
    // As the game does on an interstitial's close: the next one is requested from the handler.
    std::shared_ptr<InterstitialAd> current = sdk().CreateInterstitial("i");
    int opened = 0, closed = 0;
    std::function<void()> wire = [&] {
        current->OnAdOpening.Add([&] { ++opened; });
        current->OnAdClosed.Add([&] {
            ++closed;
            current->Destroy();
            // This drops the test's own reference to the old advert while its close event is still
            // being delivered, so the delivering side has to keep the advert alive until the
            // handler returns.
            current = sdk().CreateInterstitial("i");
            wire();
            current->LoadAd({});
        });
    };
    wire();
    current->LoadAd({});
    // Half a second finishes the load. The shown advert closes after about one second, and its
    // handler requests the next, which the following round waits for. Only the first load is
    // requested outside the handler.
    for (int round = 0; round < 3; ++round) {
        Seconds(0.5f);
        ASSERT_TRUE(current->IsLoaded());
        current->Show();
        Seconds(1.1f);
    }
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(closed, 3);
}

TEST_F(LocalAdsSdkTest, DestroyedAdvertRaisesNothingMore) {
    Recorder rec;
    auto b = sdk().CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    rec.Watch(*b);
    b->LoadAd({});
    // Still inside the half-second load delay, so a load is pending when the banner is destroyed
    // and must be abandoned without an event.
    Seconds(0.3f);
    b->Destroy();
    Seconds(1.f);
    EXPECT_TRUE(rec.seen.empty());
    EXPECT_EQ(b->GetHeightInPixels(), 0.f);
}

TEST_F(LocalAdsSdkTest, BannerSizeFollowsTheScreen) {
    // Sizes are set in points, with pixels = points x dpi / 160. At 240 dpi, 960 pixels are 640
    // points, which gives a 50-point smart banner: 50 x 1.5 = 75 pixels. The 400 and 401 rows pin
    // the step from 32 to 50 points. A smart banner spans the screen's width, a plain one is 320 x
    // 50 points.
    struct Case {
        AdSize size;
        int screenW, screenH;
        float dpi;
        float width, height;
    } cases[] = {
        {AdSize::SmartBanner(), 540, 960, 240, 540, 75}, // 640 points high: 50-point banner
        {AdSize::SmartBanner(), 320, 400, 160, 320, 32}, // up to 400 points: 32
        {AdSize::SmartBanner(), 320, 401, 160, 320, 50},
        {AdSize::SmartBanner(), 1080, 2400, 480, 1080, 90 * 3}, // 800 points: 90
        {AdSize::Banner(), 540, 960, 240, 480, 75},
        {AdSize::Banner(), 1080, 1920, 480, 960, 150},
    };
    for (const auto& c : cases) {
        SystemInfo::Pinned().screenWidth = c.screenW;
        SystemInfo::Pinned().screenHeight = c.screenH;
        SystemInfo::Pinned().screenDpi = c.dpi;
        auto b = sdk().CreateBanner("b", c.size, AdPosition::Bottom);
        EXPECT_FLOAT_EQ(b->GetWidthInPixels(), c.width) << c.screenH;
        EXPECT_FLOAT_EQ(b->GetHeightInPixels(), c.height) << c.screenH;
    }
}

TEST_F(LocalAdsSdkTest, EventsAreTracedWithFormatAndName) {
    auto b = sdk().CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    b->LoadAd({});
    Seconds(0.5f);
    b->Destroy();
    EXPECT_EQ(ads.AdEvents(), (std::vector<std::string>{"banner:load", "banner:loaded", "banner:destroy"}));
}

class AdsOverlayTest : public LocalAdsSdkTest {
protected:
    std::unique_ptr<Renderer> renderer;
    GameObject* host = nullptr;
    void SetUp() override {
        LocalAdsSdkTest::SetUp();
        renderer = std::make_unique<Renderer>(540, 960, false);
        // The builder runs during the load and fills in host, which Initialize needs, so the order
        // of these three steps matters.
        engine.scenes().RegisterBuilder("Master", [this](Scene& s) { host = s.CreateObject("AdMob"); });
        engine.scenes().LoadSceneNow("Master");
        sdk().Initialize("app", host);
    }
    void TearDown() override {
        // Tests below switch to windowed mode. The flag is static, and later tests count on
        // adverts closing by themselves.
        Services::SetHeadless(true);
        LocalAdsSdkTest::TearDown();
    }
    void Draw() { RenderSystem::DrawFrame(*renderer, engine.scenes()); }
    // Press and release are both queued before the single frame runs, so it sees a whole tap. The
    // last call starts a new input frame, so the tap belongs to that one only.
    void Tap(Vec2 at) {
        Input::BeginFrame();
        Input::PushPointer({PointerEvent::Type::Down, 0, at});
        Input::PushPointer({PointerEvent::Type::Up, 0, at});
        Frames(1);
        Input::BeginFrame();
    }
};

TEST_F(AdsOverlayTest, BannerStripIsDrawnAtTheBottomOnceLoaded) {
    ASSERT_NE(sdk().overlay(), nullptr);
    auto b = sdk().CreateBanner("b", AdSize::SmartBanner(), AdPosition::Bottom);
    b->LoadAd({});
    Frames(1);
    Draw();
    // Taken while the banner is still loading. It also serves as the expected colour above the
    // strip, which works because the empty scene is one flat background.
    Color before = renderer->PixelAt(2, 959);
    Seconds(0.5f);
    Draw();
    // The strip's border colour at its top-left corner, 75 px above the bottom; the game above.
    EXPECT_NE(renderer->PixelAt(2, 959), before);
    // The strip fills rows 885 to 959, so row 884 must still show the game.
    EXPECT_EQ(renderer->PixelAt(0, 960 - 75), renderer->PixelAt(0, 959));
    EXPECT_EQ(renderer->PixelAt(0, 960 - 76), before);
}

TEST_F(AdsOverlayTest, ClosingTheInterstitialWithItsButtonWhenWindowed) {
    Services::SetHeadless(false);
    Recorder rec;
    auto i = sdk().CreateInterstitial("i");
    rec.Watch(*i);
    i->LoadAd({});
    Seconds(0.5f);
    i->Show();
    // Well past the one second after which a headless interstitial would have closed.
    Seconds(3.f); // stays up: nobody pressed anything
    EXPECT_NE(sdk().FullScreenAd(), nullptr);
    EXPECT_TRUE(host->FindChild("AdsOverlay/AdsBlocker")->activeSelf());
    Tap({270, 480}); // on the advert itself: not a close
    EXPECT_NE(sdk().FullScreenAd(), nullptr);
    SDL_Rect close = AdsOverlay::CloseButtonRect(540, 960);
    Tap({close.x + close.w / 2.f, close.y + close.h / 2.f});
    Frames(1);
    EXPECT_EQ(sdk().FullScreenAd(), nullptr);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(host->FindChild("AdsOverlay/AdsBlocker")->activeSelf());
}

TEST_F(AdsOverlayTest, TheKeyboardAndThePadCloseTheInterstitialAsItsButtonDoes) {
    Services::SetHeadless(false);
    // Each key is held for one frame and then released, so no press carries over into the next
    // round. The two frames after Show let the advert open before the key goes down.
    for (const char* key : {"Escape", "Pad:B"}) {
        SCOPED_TRACE(key);
        auto i = sdk().CreateInterstitial(std::string("i-") + key);
        i->LoadAd({});
        Seconds(0.5f);
        i->Show();
        Frames(2);
        ASSERT_NE(sdk().FullScreenAd(), nullptr);
        Input::BeginFrame();
        Input::SetKey(key, true);
        Frames(1);
        Input::BeginFrame();
        Input::SetKey(key, false);
        Frames(1);
        EXPECT_EQ(sdk().FullScreenAd(), nullptr);
    }
}

} // namespace
