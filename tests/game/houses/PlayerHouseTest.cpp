/*
 * Plays the hero's own house in the booted game: the two-page tutorial, the banner, the door's two
 * triggers and the walk from the locked door out to the village. Quests are completed before the
 * house is entered, because what it shows at its start depends on them. Each test then enters,
 * waits for control where the hero has to act, and steers or presses buttons. Outcomes are read
 * from the live stage, the progress and the trace, which keeps growing over a whole test, so
 * counts and indexes taken from it are cumulative.
 */
#include "HouseFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include "engine/ui/Button.h"
#include "game/ads/AdMobManager.h"
#include "game/events/CharacterPosition.h"
#include "game/stage/PlayerHouse.h"

namespace qh::house_testing {
namespace {

class PlayerHouseTest : public HouseFixture {
protected:
    // Looked up afresh on each call, so it follows a scene switch. Null once the stage on screen
    // is another one, such as the village.
    PlayerHouse* House() const { return StageAs<PlayerHouse>(); }
    bool EnterHouse(Vec3 at = CharacterPosition::PLAYER_HOUSE_INIT,
                    CharacterDirection dir = CharacterDirection::DOWN) {
        return Enter(SceneName::PLAYER_HOUSE, at, dir);
    }
    float HeaderAlpha() const { return UIManager::Instance()->headerCanvasGroup()->alpha; }
    float FooterAlpha() const { return UIManager::Instance()->footerCanvasGroup()->alpha; }
    // Searches the trace from its end, so after several switches the latest uncover counts. The -1
    // for "none yet" can't be mistaken for either expected duration, 0.75 or 3.0.
    double LastUncover() const {
        auto fades = trace->Named("fade");
        for (auto it = fades.rbegin(); it != fades.rend(); ++it)
            if ((*it)["kind"] == "uncover")
                return (*it)["duration"].get<double>();
        return -1;
    }
    // Both pages call their button OkButton, so the panel's name has to be part of the path. False
    // stands for any result but Pressed, which lets the tests also show that a page can't be
    // pressed yet.
    bool PressOk(int page) {
        return ButtonPresser::Press("TutorialPanel_" + std::to_string(page) + "/OkButton") ==
               ButtonPresser::Result::Pressed;
    }
    // Waits for each page to take touches before pressing it, since a press during the fade would
    // fail. An ASSERT that fails in here returns from this helper, not from the test that called
    // it.
    void DismissTutorial() {
        ASSERT_TRUE(RunUntil([this] { return House()->_tutorialPanel_0->blocksRaycasts; }, 5));
        ASSERT_TRUE(PressOk(0));
        ASSERT_TRUE(RunUntil([this] { return House()->_tutorialPanel_1->blocksRaycasts; }, 5));
        ASSERT_TRUE(PressOk(1));
        ASSERT_TRUE(RunUntil([this] { return !House()->_tutorialCanvas->blocksRaycasts; }, 5));
    }
};

TEST_F(PlayerHouseTest, TheTutorialAndItsPagesStartSeeThroughAndLetTouchesPass) {
    // With both quests done the tutorial is not due. The panels are read right after entering,
    // before the hero is free, so this is their starting state.
    Complete({QuestName::オープニングを見た, QuestName::チュートリアルを見た});
    ASSERT_TRUE(EnterHouse());
    PlayerHouse* house = House();
    ASSERT_NE(house, nullptr);
    for (CanvasGroup* g : {house->_tutorialCanvas, house->_tutorialPanel_0, house->_tutorialPanel_1}) {
        EXPECT_EQ(g->alpha, 0.f) << g->gameObject()->name();
        EXPECT_FALSE(g->blocksRaycasts) << g->gameObject()->name();
    }
    // Checked again once the screen is uncovered, when a tutorial that was due would have begun to
    // fade in.
    ASSERT_TRUE(WaitControllable());
    EXPECT_EQ(house->_tutorialCanvas->alpha, 0.f) << "no overlay once the tutorial was seen";
    EXPECT_FALSE(PressOk(0));
    EXPECT_FALSE(PressOk(1));
}

TEST_F(PlayerHouseTest, FirstStartFadesTheTutorialInWhileTheHeroCanAlreadyWalk) {
    // The tutorial quest is left open, so the overlay is due. The slow uncover takes 3 of the 6
    // seconds allowed below.
    Complete({QuestName::オープニングを見た});
    ASSERT_TRUE(EnterHouse());
    PlayerHouse* house = House();
    ASSERT_TRUE(WaitControllable(6));
    EXPECT_DOUBLE_EQ(LastUncover(), 3.0) << "the first visit uncovers slowly";
    // No frame has been stepped since the hero came free, so this catches the page in the middle
    // of its fade.
    EXPECT_LT(house->_tutorialPanel_0->alpha, 1.f) << "the hero is free before the page is in";
    EXPECT_EQ(BannerRequests(), 1u);
    ASSERT_NE(AdMobManager::Instance()->bannerView(), nullptr);

    // Long enough for the fade to end: canvas and first page are then fully opaque and take
    // touches, while the second page is still invisible.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(house->_tutorialCanvas->alpha, 1.f);
    EXPECT_FLOAT_EQ(house->_tutorialPanel_0->alpha, 1.f);
    EXPECT_TRUE(house->_tutorialCanvas->blocksRaycasts);
    EXPECT_TRUE(house->_tutorialPanel_0->blocksRaycasts);
    EXPECT_EQ(house->_tutorialPanel_1->alpha, 0.f);
    EXPECT_FLOAT_EQ(FooterAlpha(), 1.f);
    EXPECT_EQ(HeaderAlpha(), 0.f) << "the header waits for the end of the tutorial";

    // Has to come before the first page's OK, which is what brings the second page up.
    EXPECT_FALSE(PressOk(1)) << "the second page is not there yet";
    ASSERT_TRUE(PressOk(0));
    // Covers the whole change of pages, the first fading out and the second in.
    Seconds(1.1);
    EXPECT_EQ(house->_tutorialPanel_0->alpha, 0.f);
    EXPECT_FALSE(house->_tutorialPanel_0->blocksRaycasts);
    EXPECT_FLOAT_EQ(house->_tutorialPanel_1->alpha, 1.f);
    EXPECT_TRUE(house->_tutorialPanel_1->blocksRaycasts);
    // The quest is recorded by the second OK, not the first, and the header stays hidden until
    // then.
    EXPECT_FALSE(Progress().HasCompletedQuest(QuestName::チュートリアルを見た));
    EXPECT_EQ(HeaderAlpha(), 0.f);

    ASSERT_TRUE(PressOk(1));
    Seconds(0.9);
    EXPECT_EQ(house->_tutorialCanvas->alpha, 0.f);
    EXPECT_EQ(house->_tutorialPanel_1->alpha, 0.f);
    EXPECT_FALSE(house->_tutorialCanvas->blocksRaycasts);
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::チュートリアルを見た));
    EXPECT_FLOAT_EQ(HeaderAlpha(), 1.f);
}

TEST_F(PlayerHouseTest, TheSearchKeyCannotReachThroughTheTutorial) {
    // The tutorial is still due, so its overlay lies between the key and the drawer.
    Complete({QuestName::オープニングを見た});
    // Right in front of the drawer, facing it.
    ASSERT_TRUE(EnterHouse({64, 0, 0}, CharacterDirection::UP));
    ASSERT_TRUE(WaitControllable(6));
    Seconds(0.6);
    // The key goes to the tutorial page in front, never to the search button behind it.
    ASSERT_TRUE(RunUntil([this] { return House()->_tutorialPanel_0->blocksRaycasts; }, 5));
    // Sends Return once and gives a dialogue one second to start. That same key press turns the
    // page, so the second page is awaited below without another press.
    EXPECT_FALSE(Search()) << "the overlay covers the search button";
    EXPECT_TRUE(RunUntil([this] { return House()->_tutorialPanel_1->blocksRaycasts; }, 5))
        << "Return pressed the first page's OK";
    ASSERT_TRUE(PressOk(1));
    ASSERT_TRUE(RunUntil([this] { return !House()->_tutorialCanvas->blocksRaycasts; }, 5));
    // The hero has not moved, so a dialogue now proves the drawer was in reach all along and that
    // the overlay alone held the key back.
    EXPECT_TRUE(Search());
}

// Every start of the house asks for the banner, and the door's two triggers follow the flag.
struct StartCase {
    // Also the suffix of the generated test name, so it must be unique and made of letters and
    // digits.
    const char* name;
    bool tutorialSeen;
    bool doorOpened;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

// The banner has its height only once it has loaded, after the house lifted the interface: the
// say dialog and the HUD's footer are lifted again then, so the dialogue box clears the banner.
TEST_F(PlayerHouseTest, TheDialogueBoxRisesAboveTheBannerOnceItHasLoaded) {
    Complete({QuestName::オープニングを見た, QuestName::チュートリアルを見た});
    ASSERT_TRUE(EnterHouse(CharacterPosition::PLAYER_HOUSE_EXIT, CharacterDirection::UP));
    ASSERT_TRUE(RunUntil(
        [this] {
            // Waits for "loaded", not "load": the request alone does not give the banner a height.
            for (auto& e : trace->Named("ad"))
                if (e.value("format", "") == "banner" && e.value("name", "") == "loaded")
                    return true;
            return false;
        },
        10));
    // Leaves the interface time to be lifted after the banner's event.
    Frames(2);
    float bannerPixels = AdMobManager::Instance()->GetBannerHeight();
    ASSERT_GT(bannerPixels, 0.f);
    // The banner's height comes in screen pixels while anchored positions are in canvas units, so
    // it is converted before the two are compared.
    float banner = AdMobManager::PixelsToCanvas(bannerPixels, 1920.f, Screen::height());
    auto* panel = TalkManager::Instance()->_sayDialogPanel->GetComponent<RectTransform>();
    EXPECT_GE(panel->anchoredPosition.y, banner) << "the box's bottom sits above the banner";
    auto* footer = UIManager::Instance()->footer()->GetComponent<RectTransform>();
    EXPECT_GE(footer->anchoredPosition.y, banner - 0.5f);
}

class PlayerHouseStart : public PlayerHouseTest, public ::testing::WithParamInterface<StartCase> {};

// Runs once for each StartCase.
TEST_P(PlayerHouseStart, AsksForTheBannerEveryTimeAndShowsOneDoorTrigger) {
    const StartCase& c = GetParam();
    Complete({QuestName::オープニングを見た});
    if (c.tutorialSeen)
        Complete({QuestName::チュートリアルを見た});
    if (c.doorOpened)
        Complete({QuestName::自宅のドアを開けた});
    // The trace is not cleared between visits, so one request per start gives 1 after the first
    // and 2 after the second. On the second visit the house is already loaded when Enter is
    // called; WaitControllable also waits for the cover to go.
    for (size_t visit = 1; visit <= 2; ++visit) {
        ASSERT_TRUE(EnterHouse(CharacterPosition::PLAYER_HOUSE_EXIT, CharacterDirection::UP));
        ASSERT_TRUE(WaitControllable(6));
        EXPECT_EQ(BannerRequests(), visit) << "visit " << visit;
        // The length of the uncover depends on the tutorial alone; whether the door was opened
        // makes no difference.
        EXPECT_DOUBLE_EQ(LastUncover(), c.tutorialSeen ? 0.75 : 3.0);
        // Exactly one trigger is active: the door's until it has been opened, the exit's from then
        // on.
        EXPECT_EQ(House()->_doorEvent->activeSelf(), !c.doorOpened);
        EXPECT_EQ(House()->_exitEvent->activeSelf(), c.doorOpened);
        Seconds(0.6);
        // After 0.6 seconds the overlay is either fully in or was never shown. The header is its
        // opposite.
        EXPECT_EQ(House()->_tutorialCanvas->alpha, c.tutorialSeen ? 0.f : 1.f);
        EXPECT_FLOAT_EQ(FooterAlpha(), 1.f);
        EXPECT_FLOAT_EQ(HeaderAlpha(), c.tutorialSeen ? 1.f : 0.f);
    }
}

// All four combinations of the two flags.
INSTANTIATE_TEST_SUITE_P(Starts, PlayerHouseStart,
                         ::testing::Values(StartCase{"FirstVisit", false, false},
                                           StartCase{"TutorialSeen", true, false},
                                           StartCase{"DoorOpened", true, true},
                                           StartCase{"TutorialStillDue", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new game's first minutes, played with the stick and the search key: the locked door, the
// herb in the right pot, the key in the drawer, and the door that now opens onto the village.
TEST_F(PlayerHouseTest, HerbAndKeyThenTheDoorOpensOntoTheVillage) {
    Complete({QuestName::オープニングを見た});
    ASSERT_TRUE(EnterHouse());
    ASSERT_TRUE(WaitControllable(6));
    // While the tutorial is up it takes the search key, so it has to go before anything can be
    // searched.
    DismissTutorial();

    // The door first: locked without the key.
    WalkTo(-16, -150);
    // The target lies beyond the door on purpose. WalkAlong gives up once the position has stayed
    // the same for several frames, which leaves the hero pressed against it near -200.
    WalkAlong(false, -230);
    EXPECT_NEAR(Hero()->Position().y, -200, 1.5f) << "the closed door stops the hero";
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(SaidLine("ドアにはカギがかかっている。"));
    EXPECT_TRUE(Hero()->IsBehavior());

    // The right pot holds the herb.
    WalkTo(64, -150);
    WalkAlong(false, -230);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(SaidLine("やくそうを手に入れた！"));
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::やくそうを手に入れた));
    EXPECT_TRUE(Progress().HasItem(ItemName::やくそう));
    auto sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "system_item_get"), sounds.end());

    // The drawer by the top wall holds the key.
    WalkAlong(false, 60);
    Face(0, 1);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(SaidLine("宿のカギを手に入れた！"));
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::宿のカギを手に入れた));
    // Compares the whole list, so order counts and an extra item would fail.
    EXPECT_EQ(Progress().ItemData, (std::vector<std::string>{ItemName::やくそう, ItemName::宿のカギ}));

    // Searching the pot again finds it empty; nothing is given twice.
    WalkAlong(false, -230);
    ASSERT_TRUE(Search());
    ASSERT_TRUE(ReadOn());
    EXPECT_TRUE(SaidLine("中はからっぽだ。やくそうのにおいだけが残っている。"));
    EXPECT_EQ(Progress().ItemData.size(), 2u);

    // Now the door opens.
    WalkTo(-16, -150);
    WalkAlong(false, -230);
    ASSERT_TRUE(Search());
    // Index of the first sound still to come; the door's sounds are looked up from here.
    size_t soundsBefore = Sounds().size();
    ASSERT_TRUE(RunUntil(
        [this] {
            // The condition itself taps through the lines. The fade is tested first, so no Return
            // is sent once the cover has started.
            if (TransitionManager::Instance()->IsFade())
                return true;
            PressKey("Return");
            Seconds(0.2);
            return false;
        },
        20));
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::自宅のドアを開けた));
    // The hand-over is read while the screen is still covering, before the village takes it up.
    auto* players = PlayerManager::Instance();
    EXPECT_EQ(players->InitialPosition(), CharacterPosition::PLAYER_HOUSE_ENTRANCE);
    EXPECT_EQ(players->InitialDirection(), CharacterDirection::DOWN);
    EXPECT_EQ(players->Player(), nullptr) << "the hero is handed over";
    EXPECT_FALSE(EventManager::Instance()->IsDuringEvent());

    ASSERT_TRUE(RunUntil([] { return SceneManager::Current()->IsLoaded(SceneName::VILLAGE); }, 5));
    EXPECT_FALSE(SceneManager::Current()->IsLoaded(SceneName::PLAYER_HOUSE));
    sounds = Sounds();
    ASSERT_GE(sounds.size(), soundsBefore + 1);
    EXPECT_EQ(sounds[soundsBefore], "system_open_wood_door1") << "as the screen starts to cover";
    // The closing sound belongs to the village's uncovering, so the list is fetched again after
    // the wait.
    ASSERT_TRUE(WaitControllable());
    sounds = Sounds();
    ASSERT_GE(sounds.size(), soundsBefore + 2);
    EXPECT_EQ(sounds[soundsBefore + 1], "system_close_wood_door1") << "as the village starts to show";
    EXPECT_NEAR(Hero()->Position().x, CharacterPosition::PLAYER_HOUSE_ENTRANCE.x, 0.5f);
    EXPECT_NEAR(Hero()->Position().y, CharacterPosition::PLAYER_HOUSE_ENTRANCE.y, 0.5f);
    EXPECT_EQ(Hero()->Direction(), CharacterDirection::DOWN);
}

} // namespace
} // namespace qh::house_testing
