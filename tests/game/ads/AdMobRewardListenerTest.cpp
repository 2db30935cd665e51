/*
 * Covers the rewarded advert cycle of AdMobRewardListener: load, show, reward, close and load
 * again, with growing waits between failed loads. The fake SDK lets a test fail or finish a load
 * by hand and notes the game time of each request, so the waits can be read from those times.
 * Callbacks are one-shot, and the listener's state and wait index are checked as events arrive.
 * The last test runs the cycle over the local SDK.
 */
#include "AdsTestSupport.h"

using namespace qh;
using namespace qh::adstest;

namespace {

using RewardListenerTest = AdsFixture;

TEST_F(RewardListenerTest, ARunOfFailedLoadsBacksOffThenSettlesOnAMinute) {
    fake->rewardedFailAtOnce = true;
    Boot();
    // The waits add up to 171 s, with loads at 0, 0, 1, 3, 6, 11, 21, 51, 111 and 171, and 5 s to
    // spare. That makes the ten requests that the nine gaps below need.
    Seconds(60 + 60 + 30 + 10 + 5 + 3 + 2 + 1 + 5);
    const double expected[] = {0, 1, 2, 3, 5, 10, 30, 60, 60};
    auto& t = fake->rewardedLoadTimes;
    ASSERT_GE(t.size(), std::size(expected) + 1);
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(t[i + 1] - t[i], expected[i], kFrame * 1.5) << "retry " << i + 1;
    EXPECT_EQ(listener->DelayedCallTimeTableIndex(), 7) << "never past the last entry";
}

TEST_F(RewardListenerTest, AfterACloseTheNextLoadStartsOnTheNextFrameAndAFailureWaitsASecond) {
    Boot();
    ASSERT_EQ(fake->rewarded.size(), 1u);
    fake->lastRewarded().loaded = true;
    fake->lastRewarded().OnAdLoaded.Invoke();
    ASSERT_TRUE(listener->ShowRewardAd());
    Seconds(3);
    EXPECT_EQ(fake->rewarded.size(), 1u) << "no loads while the advert is on screen";
    fake->lastRewarded().OnAdClosed.Invoke();
    EXPECT_FALSE(listener->IsLoadedRewardAd());
    Frames(1);
    ASSERT_EQ(fake->rewarded.size(), 2u);
    double loadAt = Time::time();
    // The load after the close used up the zero wait, so this failure gets the next one, 1 s. The
    // loop gives up after 5 s, so a missing retry fails the check instead of hanging.
    fake->lastRewarded().OnAdFailedToLoad.Invoke("No fill");
    while (fake->rewarded.size() == 2u && Time::time() < loadAt + 5)
        Frames(1);
    ASSERT_EQ(fake->rewarded.size(), 3u);
    EXPECT_NEAR(Time::time() - loadAt, 1.0, kFrame * 1.5);
}

TEST_F(RewardListenerTest, ASuccessfulLoadKeepsTheBackOffWhereItWas) {
    fake->rewardedFailAtOnce = true;
    Boot();
    Seconds(1 + 2 + 0.5); // loads at 0, 0, 1, 3: index 3
    EXPECT_EQ(listener->DelayedCallTimeTableIndex(), 3);
    // Each advert copies this flag when created, so the change first applies to the request due at
    // 6 s. That one stays pending with the index at 4, and its success does not reset the index.
    fake->rewardedFailAtOnce = false;
    Seconds(3);
    fake->lastRewarded().OnAdLoaded.Invoke();
    EXPECT_TRUE(listener->IsLoadedRewardAd());
    size_t loads = fake->rewarded.size();
    // Longer than the longest wait of 60 s, so a retry left running would show up.
    Seconds(100);
    EXPECT_EQ(fake->rewarded.size(), loads) << "nothing loads while one is loaded";
    EXPECT_EQ(listener->DelayedCallTimeTableIndex(), 4);
}

TEST_F(RewardListenerTest, ShowingWhileStillLoadingFailsAndKeepsTheCallbacks) {
    Boot();
    int opened = 0, earned = 0, closed = 0, failed = 0;
    listener->SetCallbackRewardAdOpening([&] { ++opened; });
    listener->SetCallbackUserEarnedReward([&] { ++earned; });
    listener->SetCallbackRewardedAdClosed([&] { ++closed; });
    listener->SetCallbackRewardedAdFailedToShow([&] { ++failed; });
    EXPECT_TRUE(listener->IsLoading());
    EXPECT_FALSE(listener->ShowRewardAd());
    EXPECT_EQ(fake->lastRewarded().shows, 0);
    // A refused show neither runs nor clears the callbacks; the same four are still set for the
    // real show below.
    EXPECT_EQ(opened + earned + closed + failed, 0);

    auto& ad = fake->lastRewarded();
    ad.loaded = true;
    ad.OnAdLoaded.Invoke();
    EXPECT_TRUE(listener->ShowRewardAd());
    EXPECT_TRUE(listener->IsShowingRewardAd());
    ad.OnAdOpening.Invoke();
    ad.OnUserEarnedReward.Invoke(Reward{"hint", 1});
    ad.OnAdClosed.Invoke();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(listener->IsShowingRewardAd());
}

TEST_F(RewardListenerTest, EveryCallbackRunsOnceAndIsThenEmpty) {
    Boot();
    struct Case {
        const char* name;
        std::function<void(std::function<void()>)> set;
        std::function<void(FakeRewarded&)> fire;
    } cases[] = {
        {"opening", [&](auto cb) { listener->SetCallbackRewardAdOpening(cb); },
         [](FakeRewarded& a) { a.OnAdOpening.Invoke(); }},
        {"earned", [&](auto cb) { listener->SetCallbackUserEarnedReward(cb); },
         [](FakeRewarded& a) { a.OnUserEarnedReward.Invoke({}); }},
        {"closed", [&](auto cb) { listener->SetCallbackRewardedAdClosed(cb); },
         [](FakeRewarded& a) { a.OnAdClosed.Invoke(); }},
        {"failed to show", [&](auto cb) { listener->SetCallbackRewardedAdFailedToShow(cb); },
         [](FakeRewarded& a) { a.OnAdFailedToShow.Invoke("x"); }},
    };
    for (const auto& c : cases) {
        int runs = 0;
        c.set([&] { ++runs; });
        // Holding the advert lets both events come from the same one, whatever the listener does
        // with it after a close.
        auto ad = fake->rewarded.back();
        c.fire(*ad);
        c.fire(*ad);
        EXPECT_EQ(runs, 1) << c.name;
        // Set again, it runs again once.
        c.set([&] { ++runs; });
        c.fire(*ad);
        EXPECT_EQ(runs, 2) << c.name;
    }
}

TEST_F(RewardListenerTest, ACallbackMaySetTheNextOne) {
    Boot();
    int second = 0;
    // This works only if the listener empties its slot before running the callback; clearing it
    // afterwards would wipe the one just set.
    listener->SetCallbackRewardAdOpening([&] { listener->SetCallbackRewardAdOpening([&] { ++second; }); });
    fake->lastRewarded().OnAdOpening.Invoke();
    fake->lastRewarded().OnAdOpening.Invoke();
    EXPECT_EQ(second, 1);
}

TEST_F(RewardListenerTest, AFailureToShowResetsTheAdvertAndTheBackOff) {
    Boot();
    auto& ad = fake->lastRewarded();
    ad.loaded = true;
    ad.OnAdLoaded.Invoke();
    ASSERT_TRUE(listener->ShowRewardAd());
    ad.OnAdFailedToShow.Invoke("x");
    // The fake still reports itself as loaded, so this shows that the listener no longer counts on
    // that advert.
    EXPECT_FALSE(listener->IsLoadedRewardAd());
    EXPECT_FALSE(listener->IsShowingRewardAd());
    EXPECT_EQ(listener->DelayedCallTimeTableIndex(), 0);
    Frames(1);
    EXPECT_EQ(fake->rewarded.size(), 2u);
}

class LocalRewardedTest : public AdsFixture {
protected:
    bool UseFakeSdk() const override { return false; }
};

TEST_F(LocalRewardedTest, TheStandInLoadsShowsRewardsAndLoadsTheNext) {
    Boot();
    Seconds(0.5);
    ASSERT_TRUE(listener->IsLoadedRewardAd());
    std::vector<std::string> seen;
    listener->SetCallbackRewardAdOpening([&] { seen.push_back("opening"); });
    listener->SetCallbackUserEarnedReward([&] { seen.push_back("earned"); });
    listener->SetCallbackRewardedAdClosed([&] { seen.push_back("closed"); });
    listener->SetCallbackRewardedAdFailedToShow([&] { seen.push_back("failed"); });
    ASSERT_TRUE(listener->ShowRewardAd());
    // Long enough for the whole show; the failure callback stays silent, and the next load has
    // begun but not finished.
    Seconds(5.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"opening", "earned", "closed"}));
    EXPECT_TRUE(listener->IsLoading());
    Seconds(0.6);
    EXPECT_TRUE(listener->IsLoadedRewardAd());
}

} // namespace
