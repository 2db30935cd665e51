/*
 * Runs the hint screen from button press to displayed text, with the local advert SDK in place of
 * a real one. Each test opens the screen, presses the advert button and steps the engine frame by
 * frame; the advert's outcome then decides between a hint, the error hint and the unchanged
 * dialog. Meanwhile the tests watch the music mute, the button's cool-down and the advert events
 * collected from the trace. The fixture must load the scene before it touches the components,
 * since the scene builder is what fills in their pointers.
 */
#include "game/ui/HintManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/services/LocalAdsSdk.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/Services.h"
#include "engine/services/SystemInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdMobRewardListener.h"
#include "game/ads/PublishingSettings.h"
#include "game/audio/AudioManager.h"
#include "game/input/ControllerManager.h"
#include "game/save/QuestName.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/Hint.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace qh;

namespace {

// The hint screen as the UI scene lays it out, with the real advert stand-in (headless: the
// rewarded advert counts down 5 s, grants the reward and closes).
class HintManagerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;
    Engine engine;
    std::filesystem::path dataDir;
    HintManager* hints = nullptr;
    AudioManager* audio = nullptr;
    AdMobRewardListener* listener = nullptr;
    GameObject *hintCanvas = nullptr, *panel = nullptr, *dialog = nullptr, *window = nullptr,
               *button = nullptr;
    Text *title = nullptr, *content = nullptr;
    // Advert trace events in order of arrival, each stored as format:name, for example
    // rewarded:show.
    std::vector<std::string> adEvents;
    int traceId = 0;

    void SetUp() override {
        Time::ResetAll();
        MainThreadDispatcher::Clear();
        SystemInfo::ClearPinned();
        // Pinned, so that the result does not depend on the network of the machine running the
        // tests.
        SystemInfo::Pinned().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        // The process id keeps test processes running side by side out of each other's saves.
        dataDir = std::filesystem::temp_directory_path() / ("qh-hints-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        SaveDataManager::SetDataFolder(dataDir.string());
        PublishingSettings::Reload();
        Services::Configure({.headless = true, .dataDir = dataDir.string(), .settingsPath = ""});
        Services::Install(engine);
        // Listening starts before the scene is loaded, so advert events raised during loading are
        // collected too.
        traceId = Trace::AddListener([this](const Trace::Fields& f) {
            if (f.value("event", "") == "ad")
                adEvents.push_back(f.value("format", "") + ":" + f.value("name", ""));
        });
        engine.scenes().RegisterBuilder("UI", [this](Scene& s) { Build(s); });
        // Build runs here and sets hints, audio and listener; until then they are null, so
        // Initialize has to come after it.
        engine.scenes().LoadSceneNow("UI");
        hints->Initialize();
        engine.Frame(kFrame);
        SaveDataManager::Instance()->GameData().Reset();
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture is destroyed;
        // otherwise a later trace event would write into a dead adEvents.
        Trace::RemoveListener(traceId);
        Services::Uninstall();
        AdsSdk::SetCurrent(nullptr);
        SystemInfo::ClearPinned();
        std::filesystem::remove_all(dataDir);
    }
    void Build(Scene& s) {
        s.CreateObject("SaveDataManager")->AddComponent<SaveDataManager>();
        audio = s.CreateObject("AudioManager")->AddComponent<AudioManager>();
        GameObject* ads = s.CreateObject("AdMobManager");
        ads->AddComponent<AdMobManager>();
        listener = ads->AddComponent<AdMobRewardListener>();
        s.CreateObject("ControllerManager")->AddComponent<ControllerManager>();
        GameObject* ui = s.CreateObject("UIManager");
        ui->AddComponent<UIManager>();
        hints = ui->AddComponent<HintManager>();
        hintCanvas = s.CreateObject("HintCanvas", ui);
        panel = s.CreateObject("HintPanel", hintCanvas);
        dialog = s.CreateObject("ConfirmationDialog", panel);
        button = s.CreateObject("MovieAdsButton", dialog);
        button->AddComponent<CanvasGroup>();
        window = s.CreateObject("HintWindow", panel);
        title = s.CreateObject("Title", window)->AddComponent<Text>();
        content = s.CreateObject("Content", window)->AddComponent<Text>();
        // The screen starts closed. The dialog's own flag stays on, so it appears as soon as its
        // parents are switched on, while the window needs a switch of its own.
        hintCanvas->SetActive(false);
        panel->SetActive(false);
        window->SetActive(false);
        // These references are set by hand; the canvas and the panel are left for Initialize to
        // find.
        hints->_confirmationDialog = dialog;
        hints->_hintWindow = window;
        hints->_movieAdsButton = button;
        hints->_hintTitleText = title;
        hints->_hintContentText = content;
    }
    // The cast to a reference throws std::bad_cast if another SDK is current, so a wrong set-up
    // fails here and not later.
    LocalAdsSdk& sdk() { return dynamic_cast<LocalAdsSdk&>(AdsSdk::Current()); }
    CanvasGroup* buttonGroup() { return button->GetComponent<CanvasGroup>(); }
    // Adding 0.5 rounds to the nearest whole frame, so a quotient just under a whole number does
    // not lose one: 0.1 s is 5 frames, 5.2 s is 260.
    void Seconds(double s) {
        for (int i = 0, n = (int)(s / kFrame + 0.5); i < n; ++i)
            engine.Frame(kFrame);
    }
    int Count(const std::string& e) const { return (int)std::count(adEvents.begin(), adEvents.end(), e); }
    // Window and dialog must have changed places and both texts must match the row. The row has to
    // exist in the table, as at() throws otherwise.
    bool ShowsHint(int row) const {
        const auto& r = Hint::Entity().Entities.at(row);
        return window->activeSelf() && !dialog->activeSelf() && title->text == r.title &&
               content->text == r.content;
    }
};

TEST_F(HintManagerTest, InitializeFindsTheCanvasAndThePanel) {
    EXPECT_NE(hints->hintGenerator(), nullptr);
    EXPECT_EQ(hints->canvas(), hintCanvas);
    EXPECT_EQ(hints->panel(), panel);
}

// No frame is run in this test: opening and closing take effect within the calls themselves.
TEST_F(HintManagerTest, OpeningAndClosingTheScreen) {
    hints->PushHintButton();
    EXPECT_TRUE(hintCanvas->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(window->activeSelf());
    hints->PushCloseButton();
    EXPECT_FALSE(hintCanvas->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(dialog->activeSelf()) << "ready for the next opening";
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(HintManagerTest, AWatchedAdvertShowsTheHintForTheProgressWithTheMusicMutedMeanwhile) {
    auto& progress = SaveDataManager::Instance()->GameData();
    // Quests 0-9 are done, so quest 10 is the first one missing and row 10 is expected.
    for (int n = 0; n < 10; ++n)
        progress.CompleteQuest(HintGenerator::Chain()[n]);
    // Gives the rewarded advert time to load; a press before that shows nothing.
    Seconds(0.5);
    ASSERT_TRUE(listener->IsLoadedRewardAd());
    hints->PushHintButton();
    hints->PushShowMovieAdsButton();
    EXPECT_FALSE(buttonGroup()->interactable);
    EXPECT_FLOAT_EQ(buttonGroup()->alpha, 0.5f);
    Seconds(0.1);
    EXPECT_TRUE(audio->IsMutedBgm) << "advert opening";
    EXPECT_TRUE(dialog->activeSelf());
    // Now 5.1 s after the press: the 5 s advert has just ended, and the button's 3 s cool-down ran
    // out while it was playing.
    Seconds(5);
    EXPECT_TRUE(ShowsHint(10));
    EXPECT_FALSE(audio->IsMutedBgm) << "advert closed";
    EXPECT_TRUE(buttonGroup()->interactable) << "after 3 s";
    EXPECT_FLOAT_EQ(buttonGroup()->alpha, 1.f);
    hints->PushCloseButton();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(dialog->activeSelf());
}

TEST_F(HintManagerTest, ASecondPressWithinTheCoolDownDoesNothing) {
    Seconds(0.5);
    hints->PushHintButton();
    hints->PushShowMovieAdsButton();
    Seconds(1);
    // One second after the first press, so still inside the 3 s cool-down.
    hints->PushShowMovieAdsButton();
    // Long enough for the first advert to finish; a second one started by the extra press would
    // show up in the count.
    Seconds(6);
    EXPECT_EQ(Count("rewarded:show"), 1);
    EXPECT_TRUE(ShowsHint(0));
}

TEST_F(HintManagerTest, EveryHintCostsAnAdvertEvenTheSameOneAgain) {
    for (int round = 0; round < 2; ++round) {
        // The pause lets an advert load, in the second round the one that follows the advert
        // already used.
        Seconds(1);
        hints->PushHintButton();
        hints->PushShowMovieAdsButton();
        Seconds(5.2);
        EXPECT_TRUE(ShowsHint(0)) << round;
        hints->PushCloseButton();
    }
    EXPECT_EQ(Count("rewarded:show"), 2);
    EXPECT_EQ(Count("rewarded:earned_reward"), 2);
}

TEST_F(HintManagerTest, WithoutNetworkTheErrorHintComesAtOnceAndNoAdvertIsAsked) {
    Seconds(0.5);
    // Cut off only after the advert had time to load, so it is the missing network that decides
    // and not a missing advert.
    SystemInfo::Pinned().reachability = NetworkReachability::NotReachable;
    hints->PushHintButton();
    hints->PushShowMovieAdsButton();
    // Checked without running a frame: the error hint is set within the press itself.
    EXPECT_TRUE(ShowsHint(HintGenerator::ERROR));
    EXPECT_TRUE(buttonGroup()->interactable) << "no cool-down without an advert";
    Seconds(6);
    EXPECT_EQ(Count("rewarded:show"), 0);
}

TEST_F(HintManagerTest, AnAdvertThatFailsToShowGivesTheErrorHint) {
    // Set before the first frames of waiting, so the press below meets an SDK that already refuses
    // to show.
    sdk().settings().rewarded.failToShow = true;
    Seconds(0.5);
    hints->PushHintButton();
    hints->PushShowMovieAdsButton();
    Seconds(0.1);
    EXPECT_TRUE(ShowsHint(HintGenerator::ERROR));
    EXPECT_FALSE(audio->IsMutedBgm);
}

TEST_F(HintManagerTest, ClosingTheAdvertEarlyKeepsTheDialogAndRestoresTheMusic) {
    // Two seconds is short of the 5 s the reward takes, so the advert closes without granting it.
    sdk().settings().headlessRewardedCloseAfter = 2;
    Seconds(0.5);
    hints->PushHintButton();
    hints->PushShowMovieAdsButton();
    Seconds(1);
    EXPECT_TRUE(audio->IsMutedBgm);
    // Six seconds after the press, past the full length of an advert: a reward still on its way
    // would have opened the window by now.
    Seconds(5);
    EXPECT_FALSE(audio->IsMutedBgm);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(HintManagerTest, AnAdvertNotYetLoadedIgnoresThePressAndTheCallbacksWaitForTheNextOne) {
    hints->PushHintButton();
    hints->PushShowMovieAdsButton(); // still loading
    // The cool-down starts even though no advert is shown, unlike the press without network.
    EXPECT_FALSE(buttonGroup()->interactable);
    Seconds(0.1);
    EXPECT_EQ(Count("rewarded:show"), 0);
    EXPECT_FALSE(audio->IsMutedBgm);
    // With the 0.1 s above this makes 3.1 s, just past the cool-down.
    Seconds(3);
    EXPECT_TRUE(buttonGroup()->interactable);
    // The callbacks are still registered: the next advert shown uses them.
    ASSERT_TRUE(listener->ShowRewardAd());
    // The advert was started at the listener and not by the button, so the hint can only come from
    // the callbacks left by the earlier press.
    Seconds(5.2);
    EXPECT_TRUE(ShowsHint(0));
}

TEST_F(HintManagerTest, TheClearHintOnceTheWholeChainIsDone) {
    auto& progress = SaveDataManager::Instance()->GameData();
    for (auto* q : HintGenerator::Chain())
        progress.CompleteQuest(q);
    Seconds(0.5);
    hints->PushHintButton();
    hints->PushShowMovieAdsButton();
    Seconds(5.2);
    EXPECT_TRUE(ShowsHint(HintGenerator::CLEAR));
}

} // namespace
