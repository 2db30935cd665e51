// The title screen as a player meets it: start and continue, the confirmation panel that guards a
// saved game, the developer test panel's jumps and progress loader, and the English labels.
#include "TitleFixture.h"
#include "engine/services/SystemInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/CharacterDirection.h"
#include "game/events/CharacterPosition.h"
#include "game/save/ItemName.h"
#include "game/ui/ItemController.h"
#include "game/ui/UIManager.h"

#include <cmath>

namespace qh::title_testing {
namespace {

using CP = CharacterPosition;

// Only x and y are compared, each within 0.01; z is left out, so a wrong depth does not fail here.
void ExpectAt(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// --- a fresh install ------------------------------------------------------------------------

class FreshTitle : public TitleFixture {};

// The class sets no savedGame, so BeforeBoot() returns at once and the game boots without a record
// written by the test.
TEST_F(FreshTitle, ContinueIsOffAndStartGoesStraightToTheOpening) {
    auto* cont = Shown("ContinueButton")->GetComponent<Button>();
    EXPECT_FALSE(cont->IsInteractable());
    // It looks off: a dimmed label on a face the picture does not show through.
    EXPECT_EQ(Shown("ContinueButton/Label")->GetComponent<Text>()->color, TitleSceneManager::DIMMED_LABEL);
    // Both buttons are held to full alpha: only the label may show that Continue is off.
    for (const char* face : {"StartButton", "ContinueButton"})
        EXPECT_FLOAT_EQ(Shown(face)->GetComponent<Image>()->color.a, 1.f) << face;
    EXPECT_FLOAT_EQ(cont->disabledColor.a, 1.f) << "the disabled tint keeps the face opaque";
    Tap("ContinueButton");
    // Three seconds outlast the 2.5 s a real start takes, so a departure set off by the tap would
    // have shown by now.
    Seconds(3);
    EXPECT_TRUE(Loaded(SceneName::TITLE));
    EXPECT_EQ(trace->Count("title_leave"), 0u);

    // Taken before the tap, so the time measured below includes the tap's own frames as well as
    // the cover and the black pause.
    double tapped = Time::time();
    Tap("StartButton");
    // Shown() gives null both for a missing object and for an inactive one, so this holds however
    // the panel is hidden.
    EXPECT_EQ(Shown("InitialDataPanel"), nullptr) << "nothing to overwrite: no confirmation";
    EXPECT_EQ(Count("se", "name", "system_start"), 1u);
    EXPECT_EQ(Count("bgm", "action", "stop"), 1u);
    // RunUntil() stops when the scene is loaded, which makes the clock read just below the moment
    // of arrival. A timeout must end the test here, or that reading would mean nothing.
    ASSERT_TRUE(RunUntil([] { return Loaded(SceneName::OPENING_0); }, 10));
    // Covered in 2 s, black for 0.5 s, then the opening.
    EXPECT_GE(Time::time() - tapped, 2.5 - 0.05);
    EXPECT_FALSE(Loaded(SceneName::TITLE));
    auto* players = PlayerManager::Instance();
    // The arrival point is read from PlayerManager, where the title leaves it for the next scene.
    ExpectAt(players->InitialPosition(), CP::OPENING_0_INIT);
    EXPECT_EQ(players->InitialDirection(), CharacterDirection::DOWN);
}

TEST_F(FreshTitle, APlainRunOffersNoTestPanel) {
    EXPECT_EQ(Shown("TestModeButton"), nullptr);
    // A player tapping where the developer's corner is, and code asking for the panel directly.
    input->Add(R"({"after": 0, "pointer": "down", "x": 60, "y": 60})");
    input->Add(R"({"after": 0.05, "pointer": "up", "x": 60, "y": 60})");
    // Tap() needs an object to aim at and no such button is shown, so the events are given by
    // coordinates and run out the way Tap() does it: until the input has finished, for at most 2
    // s, then two more frames.
    RunUntil([this] { return input->Finished(); }, 2);
    Frames(2);
    // Calling the handler skips the button altogether: hiding the button is not enough, the
    // operation itself must refuse in a plain run.
    Title()->PushTestModeButton();
    Frames(2);
    EXPECT_EQ(Shown("TestModePanel"), nullptr);
}

TEST_F(FreshTitle, LabelsAreJapaneseOnAJapaneseDevice) {
    // This machine's own language decides; the labels are only swapped elsewhere.
    auto* label = Shown("StartButton/Label")->GetComponent<Text>();
    // Any language but Japanese expects the English label, so a machine set to French also has to
    // show "New Game".
    if (SystemInfo::Language() == SystemLanguage::Japanese)
        EXPECT_EQ(label->text, "はじめから");
    else
        EXPECT_EQ(label->text, "New Game");
}

// --- a saved game -----------------------------------------------------------------------------

class SavedTitle : public TitleFixture {
protected:
    // The record is described in the constructor because SetUp() boots the game before the test
    // body runs; setting savedGame in the body would come too late.
    SavedTitle() {
        savedGame = [](SaveData& record) {
            // The record is a shared instance, so it is emptied before the known progress goes in.
            // The volume of 0.3 differs from the default of 0.7, which lets a test tell kept
            // settings from reset ones.
            record.GameData.Reset();
            record.GameData.CompleteQuest(QuestName::オープニングを見た);
            record.GameData.CompleteQuest(QuestName::チュートリアルを見た);
            record.GameData.AddItem(ItemName::宿のカギ);
            record.GameData.HaveGold = 120;
            record.ConfigData.BgmVolume = 0.3f;
        };
    }
};

// The item list shows the game being played: a new game empties it, a continue fills it.
TEST_F(SavedTitle, TheItemListIsRebuiltForANewGame) {
    // Reads the names from the rows of the list on the screen, not from the save data, so a list
    // that was not rebuilt is noticed even when the progress itself is empty.
    auto names = [] {
        std::vector<std::string> out;
        for (GameObject* row : UIManager::Instance()->ItemController()->ItemNodeList())
            out.push_back(row->name());
        return out;
    };
    Tap("StartButton");
    Tap("InitialDataYesButton");
    ASSERT_TRUE(RunUntil([] { return Loaded(SceneName::OPENING_0); }, 10));
    // The saved game holds 宿のカギ, so a list carried over from it would still have a row.
    EXPECT_TRUE(names().empty()) << ::testing::PrintToString(names());
}

TEST_F(SavedTitle, StartAsksFirstAndNoChangesNothing) {
    EXPECT_TRUE(Shown("ContinueButton")->GetComponent<Button>()->IsInteractable());
    EXPECT_NE(Shown("ContinueButton/Label")->GetComponent<Text>()->color, TitleSceneManager::DIMMED_LABEL);
    // Events from the boot are dropped, so the zero counts below speak only of what the two taps
    // caused.
    trace->events.clear();
    Tap("StartButton");
    ASSERT_NE(Shown("InitialDataPanel"), nullptr);
    EXPECT_EQ(Count("se", "name", "system_start"), 0u);
    EXPECT_EQ(trace->Count("fade"), 0u);

    Tap("InitialDataNoButton");
    EXPECT_EQ(Shown("InitialDataPanel"), nullptr);
    // Long enough for a start begun by mistake to leave the title, which takes 2.5 s.
    Seconds(3);
    EXPECT_TRUE(Loaded(SceneName::TITLE));
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::オープニングを見た));
    EXPECT_TRUE(Progress().HasItem(ItemName::宿のカギ));
    EXPECT_EQ(Progress().HaveGold, 120);
    // Saying no must not write either: a save that happened to hold the same values would pass the
    // checks above but fail this one.
    EXPECT_EQ(trace->Count("save_written"), 0u);
}

TEST_F(SavedTitle, YesErasesTheProgressKeepsTheSettingsAndStartsTheOpening) {
    Tap("StartButton");
    Tap("InitialDataYesButton");
    // The erasing is done as soon as yes is tapped, before the opening has loaded.
    EXPECT_EQ(Count("save_written", "what", "delete"), 1u);
    EXPECT_TRUE(Progress().QuestData.Count() == 0);
    EXPECT_TRUE(Progress().ItemData.empty());
    EXPECT_EQ(Progress().HaveGold, 0);
    // Only the progress is erased. The 0.3 comes from the fixture's record, and a reset of the
    // whole record would lose it.
    EXPECT_FLOAT_EQ(SaveDataManager::Instance()->ConfigData().BgmVolume, 0.3f);
    ASSERT_TRUE(RunUntil([] { return Loaded(SceneName::OPENING_0); }, 10));

    // And so it is on disk: read back as the next run would.
    SaveDataManager::SetDataFolder(dataDir);
    EXPECT_FALSE(SaveData::Instance().GameData.HasCompletedQuest(QuestName::オープニングを見た));
    EXPECT_FLOAT_EQ(SaveData::Instance().ConfigData.BgmVolume, 0.3f);
}

// A game saved well past the opening. The record names no place; the test plants one in
// PlayerManager instead.
class SavedInTheCave : public TitleFixture {
protected:
    SavedInTheCave() {
        savedGame = [](SaveData& record) {
            record.GameData.Reset();
            for (const char* q : {QuestName::オープニングを見た, QuestName::チュートリアルを見た,
                                  QuestName::宿のカギを手に入れた, QuestName::自宅のドアを開けた,
                                  QuestName::かくれんぼクエストを受けた})
                record.GameData.CompleteQuest(q);
            record.GameData.AddItem(ItemName::宿のカギ);
        };
    }
};

TEST_F(SavedInTheCave, ContinueAlwaysArrivesInTheHerosHouseFacingDown) {
    // Wherever the game was saved, the hand-over point left behind is not used.
    PlayerManager::Instance()->SetInitialPosition(CP::CAVE_ENTRANCE);
    // LEFT differs from the DOWN expected below, so a hand-over left in place would fail the
    // direction check.
    PlayerManager::Instance()->SetInitialDirection(CharacterDirection::LEFT);
    Tap("ContinueButton");
    EXPECT_EQ(Count("se", "name", "system_start"), 1u);
    // The loaded scene alone is not enough: Hero() is null while there is no PlayerManager or it
    // has no player, and the checks below read the hero himself.
    ASSERT_TRUE(RunUntil([] { return Loaded(SceneName::PLAYER_HOUSE) && Hero(); }, 10));
    Frames(3);
    ASSERT_NE(Hero(), nullptr);
    ExpectAt(Hero()->Position(), CP::PLAYER_HOUSE_INIT);
    EXPECT_EQ(Hero()->Direction(), CharacterDirection::DOWN);
    EXPECT_EQ(trace->Count("block_started"), 0u) << "no opening on a continue";
    EXPECT_TRUE(Progress().HasItem(ItemName::宿のカギ)) << "nothing was deleted";
}

TEST_F(SavedInTheCave, BackFromTheMenuTheTitleTakesAwayTheBannerAndTheHud) {
    Tap("ContinueButton");
    ASSERT_TRUE(RunUntil([] { return Hero() && Hero()->IsBehavior(); }, 15));
    // No banner has been taken away so far, so the single destroy counted at the end must come
    // from the return to the title.
    ASSERT_EQ(Count("ad", "name", "destroy"), 0u);
    Tap("MenuButton");
    // Counted just before the tap and compared as a difference, because the trace still holds the
    // stops from earlier in the run, such as the one from leaving the title.
    size_t stops = Count("bgm", "action", "stop");
    Tap("TitleButton");
    ASSERT_EQ(Count("bgm", "action", "stop"), stops + 1) << "the house's music fades as the cover falls";
    // The last bgm event must be that very stop. The -1.0 stands in for an absent field, so an
    // event without a fade fails too.
    EXPECT_DOUBLE_EQ(trace->Named("bgm").back().value("fade", -1.0), 1.0);
    ASSERT_TRUE(RunUntil([] { return Title() && Title()->IsStarted(); }, 15));
    EXPECT_EQ(Count("ad", "name", "destroy"), 1u) << "the house's banner";
    EXPECT_FALSE(UIManager::Instance()->systemCanvas()->activeSelf());
    EXPECT_TRUE(Shown("ContinueButton")->GetComponent<Button>()->IsInteractable());
}

// --- the test panel ---------------------------------------------------------------------------

class TestPanel : public TitleFixture {
protected:
    // Set in the constructor, since SetUp() has already booted the game when the test body starts.
    TestPanel() { developmentRun = true; }
    void Open() {
        Tap("TestModeButton");
        ASSERT_NE(Shown("TestModePanel"), nullptr);
    }
    // A scene the game has is loaded; one it lacks yet is refused on the panel.
    bool Reached(const std::string& scene) {
        // A refusal ends the wait as well and also gives true, so callers check the arrival point
        // in addition. Only ten seconds with neither outcome give false.
        return RunUntil([&] { return Loaded(scene) || Count("test_jump_refused", "scene", scene) > 0; }, 10);
    }
    // A jump to a place the game does not have: a message on the panel, the title stays usable.
    void ExpectRefused(const std::string& button, const std::string& scene) {
        // The counts run over the whole trace: exactly one refusal of this scene and no start
        // sound at all. Call this before any jump that succeeds in the same test, because that
        // jump plays system_start.
        EXPECT_EQ(Count("test_jump_refused", "scene", scene), 1u);
        EXPECT_EQ(Count("se", "name", "system_start"), 0u);
        EXPECT_EQ(trace->Count("title_leave"), 0u);
        EXPECT_FALSE(Title()->IsLeaving());
        EXPECT_FALSE(TransitionManager::Instance()->IsFade()) << "the screen is not covered";
        ASSERT_NE(Shown("TestModePanel"), nullptr);
        std::string notice = Shown("TestModePanel/Panel/NoticeText")->GetComponent<Text>()->text;
        EXPECT_NE(notice.find(button), std::string::npos) << notice;
    }
    // The tap comes first because Type() writes into the focused field. Each character is a key
    // press of its own, so "15.3" is typed as 1, 5, the point and 3, and Return follows before the
    // load button is tapped.
    void LoadProgress(const std::string& keys) {
        Tap("DebugInputField");
        Type(keys);
        PressKey("Return");
        Tap("TestDataLoadButton");
    }
};

TEST_F(TestPanel, OpensAndClosesOverTheTitle) {
    EXPECT_EQ(Shown("TestModePanel"), nullptr);
    Open();
    Tap("TestPanelCloseButton");
    EXPECT_EQ(Shown("TestModePanel"), nullptr);
}

// The button text serves twice: as the object's name below "Jumps/" and as the text a refusal
// notice has to contain.
struct JumpCase {
    const char* button;
    const char* scene;
    Vec3 arrival;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside JumpCase. Failures
// then name the scene instead of dumping the struct's bytes.
void PrintTo(const JumpCase& c, std::ostream* os) {
    *os << c.scene;
}

class TestPanelJump : public TestPanel, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(TestPanelJump, GoesToItsPlaceAtItsArrivalPoint) {
    const JumpCase& c = GetParam();
    Open();
    double tapped = Time::time();
    Tap(std::string("Jumps/") + c.button);
    // The running game is asked whether it can build the scene, so one row covers both outcomes:
    // without a builder the jump must be refused, and once a builder is registered the same row
    // expects an arrival.
    if (!engine().scenes().HasBuilder(c.scene)) {
        ExpectRefused(c.button, c.scene);
        return;
    }
    EXPECT_EQ(Count("se", "name", "system_start"), 1u);
    ASSERT_TRUE(Reached(c.scene)) << c.button;
    // A test jump covers in 1 s, not the 2 s of a new game.
    EXPECT_LT(Time::time() - tapped, 2.5);
    // This reads the hand-over point and not the hero, so the test does not depend on a player
    // having appeared in the new scene.
    auto* players = PlayerManager::Instance();
    ExpectAt(players->InitialPosition(), c.arrival);
    EXPECT_EQ(players->InitialDirection(), CharacterDirection::DOWN);
}

// One row for each jump: the button's name, the scene it leads to and the arrival point. The name
// must match the object below "Jumps/" exactly, or the tap finds nothing to press.
INSTANTIATE_TEST_SUITE_P(
    EveryPlace, TestPanelJump,
    ::testing::Values(JumpCase{"自宅", SceneName::PLAYER_HOUSE, CP::PLAYER_HOUSE_EXIT},
                      JumpCase{"剣士の家", SceneName::FIGHTER_HOUSE, CP::FIGHTER_HOUSE_EXIT},
                      JumpCase{"老夫婦の家", SceneName::OLD_PAIR_HOUSE, CP::OLD_PAIR_HOUSE_EXIT},
                      JumpCase{"家族の家", SceneName::FAMILY_HOUSE, CP::FAMILY_HOUSE_EXIT},
                      JumpCase{"魔法使いの家", SceneName::WITCH_HOUSE, CP::WITCH_HOUSE_EXIT},
                      JumpCase{"大工の家", SceneName::CARPENTER_HOUSE, CP::CARPENTER_HOUSE_EXIT},
                      JumpCase{"村長の家", SceneName::CHIEF_HOUSE_1F, CP::CHIEF_HOUSE_EXIT},
                      JumpCase{"壊れた家", SceneName::BROKEN_HOUSE, CP::BROKEN_HOUSE_EXIT},
                      JumpCase{"洞窟", SceneName::CAVE, CP::CAVE_EXIT},
                      JumpCase{"森", SceneName::FOREST, CP::FOREST_EXIT},
                      JumpCase{"迷いの森", SceneName::LOST_FOREST_1, CP::LOST_FOREST_DOWN_ROAD},
                      JumpCase{"ボス戦", SceneName::LOST_FOREST_FINAL, CP::LOST_FOREST_FINAL},
                      JumpCase{"オープニング1", SceneName::OPENING_1, CP::OPENING_1_INIT},
                      JumpCase{"村", SceneName::VILLAGE, CP::VILLAGE_INIT}));

TEST_F(TestPanel, AJumpToAPlaceNotThereIsRefusedAndTheNextOneStillGoes) {
    // Taking the builder away forces the refusal for a place that normally exists.
    engine().scenes().UnregisterBuilder(SceneName::VILLAGE);
    Open();
    Tap("Jumps/村");
    Seconds(2);
    // The refusal is checked before the second jump, whose start sound would break the count. It
    // also confirms that the panel is still up, so the next tap needs no Open().
    ExpectRefused("村", SceneName::VILLAGE);
    EXPECT_TRUE(Loaded(SceneName::TITLE));
    Tap("Jumps/自宅");
    EXPECT_TRUE(Loaded(SceneName::PLAYER_HOUSE) || RunUntil([] { return Loaded(SceneName::PLAYER_HOUSE); }, 10));
}

TEST_F(TestPanel, ANameOutsideTheTableGoesToTheVillage) {
    // No button carries such a name; the operation is open to any caller.
    Title()->PushTestTransitionButton("どこでもない場所");
    // The panel is never opened here. An unknown name falls back to the same scene and arrival
    // point as the 村 button.
    ASSERT_TRUE(Reached(SceneName::VILLAGE));
    ExpectAt(PlayerManager::Instance()->InitialPosition(), CP::VILLAGE_INIT);
}

TEST_F(TestPanel, LoaderStopsAtThree) {
    Progress().CompleteQuest(QuestName::監視人と会った); // reset by the loader's first step
    Open();
    LoadProgress("3");
    std::vector<std::string> quests;
    // Walking through QuestName::All puts the result in that table's order, not in the order of
    // completion, so the expected list has to follow the table.
    for (const char* q : QuestName::All)
        if (Progress().HasCompletedQuest(q))
            quests.push_back(q);
    // The texts are written out instead of taken from QuestName, so a changed string value fails
    // here too. 監視人と会った, set at the top, must be gone.
    EXPECT_EQ(quests, (std::vector<std::string>{"オープニング", "チュートリアル", "宿のカギを手に入れた"}));
    EXPECT_EQ(Progress().ItemData, (std::vector<std::string>{"宿のカギ"}));
    // One write for the whole run, not one for each step.
    EXPECT_EQ(Count("save_written", "what", "game"), 1u);
    EXPECT_NE(Shown("TestModePanel"), nullptr);
}

TEST_F(TestPanel, LoaderStopsAtADecimalStep) {
    Open();
    // The value has to be matched with its decimal part: the expected list ends partway through
    // the hide-and-seek quest, with one girl found.
    LoadProgress("15.3");
    std::vector<std::string> quests;
    for (const char* q : QuestName::All)
        if (Progress().HasCompletedQuest(q))
            quests.push_back(q);
    EXPECT_EQ(quests, (std::vector<std::string>{
                          "オープニング", "チュートリアル", "宿のカギを手に入れた", "自宅のドアを開けた",
                          "つり名人と話した", "つりざおをもらう許可を得た", "つりざおを手に入れた",
                          "つりの極意を聞いた", "魚を釣った", "魚クエストを受けた", "魚を渡した",
                          "旦那さんが家に帰った", "大工から霧のヒントを貰う", "神父から古い言い伝えを聞いた",
                          "古い言い伝えを村長に話した", "盗賊と闇商人の会話を聞いた",
                          "かくれんぼクエストを受けた", "かくれんぼ中の女の子2を見つけた"}));
    // The fish was caught and handed over on the way.
    EXPECT_EQ(Progress().ItemData, (std::vector<std::string>{"宿のカギ", "釣りざお"}));
}

// No step carries this number, so the stop never comes and the loader runs to its end. The test
// samples the final state: late quests are done, and items that were handed over on the way are no
// longer held.
TEST_F(TestPanel, LoaderAtAnUnknownNumberRunsEveryStep) {
    Open();
    LoadProgress("99");
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::剣士にはがねの剣を渡した));
    EXPECT_TRUE(Progress().HasCompletedQuest(QuestName::壊れた家のカギを手に入れた));
    EXPECT_FALSE(Progress().HasItem(ItemName::鋼の剣)) << "handed to the fighter at the very end";
    EXPECT_FALSE(Progress().HasItem(ItemName::空きビン)) << "given twice, taken twice";
    EXPECT_TRUE(Progress().HasItem(ItemName::ふしぎな水晶));
}

class SavedTestPanel : public TestPanel {
protected:
    // The base constructor has already switched on the development run, so this fixture has both
    // the panel and a saved game.
    SavedTestPanel() {
        savedGame = [](SaveData& record) {
            record.GameData.Reset();
            record.GameData.CompleteQuest(QuestName::オープニングを見た);
            record.GameData.AddItem(ItemName::やくそう);
        };
    }
};

TEST_F(SavedTestPanel, LoaderAtZeroOnlySaves) {
    // A copy, not a reference: Progress() returns the live data, and comparing that with itself
    // would prove nothing.
    GameData before = Progress();
    Open();
    LoadProgress("0");
    // Zero stops before the first step, the one that resets the progress, so the saved quest and
    // item survive.
    EXPECT_EQ(Progress(), before);
    EXPECT_EQ(Count("save_written", "what", "game"), 1u);
}

TEST_F(SavedTestPanel, LoaderIgnoresTextThatIsNoNumber) {
    GameData before = Progress();
    Open();
    // The field takes only digits from the keyboard; other text can only be put there by code.
    Shown("DebugInputField")->GetComponent<InputField>()->SetText("abc");
    Tap("TestDataLoadButton");
    EXPECT_EQ(Progress(), before);
    // Unreadable text must not be taken for 0: that would leave the progress alone as well, but it
    // would write the file. The write count is what tells the two apart, for "abc" and for the
    // empty field below.
    EXPECT_EQ(trace->Count("save_written"), 0u);
    Shown("DebugInputField")->GetComponent<InputField>()->SetText("");
    Tap("TestDataLoadButton");
    EXPECT_EQ(Progress(), before);
    EXPECT_EQ(trace->Count("save_written"), 0u);
}

// --- English devices ------------------------------------------------------------------------

class EnglishTitle : public TitleFixture {
protected:
    EnglishTitle() { developmentRun = true; } // the developer's panel is looked at too
    // Pinned before the boot, so the title already comes up in English. This replaces the base
    // version, so a savedGame would have no effect in this class.
    void BeforeBoot() override { SystemInfo::Pinned().language = SystemLanguage::English; }
    void TearDown() override {
        TitleFixture::TearDown();
        // The pin outlives the fixture, so it is released for the tests that follow, such as the
        // one that goes by the machine's own language. The game is torn down first and thus never
        // sees the language change.
        SystemInfo::Pinned().language.reset();
    }
};

TEST_F(EnglishTitle, LabelsShowTheirEnglishTextAtTheirOwnSize) {
    auto* start = Shown("StartButton/Label")->GetComponent<Text>();
    EXPECT_EQ(start->text, "New Game");
    EXPECT_FLOAT_EQ(start->fontSize, 48.f);
    EXPECT_EQ(Shown("ContinueButton/Label")->GetComponent<Text>()->text, "Continue");
    // Labels without an English text (the developer's panel) stay as they are.
    Tap("TestModeButton");
    // The panel's label stays Japanese although the device is English.
    EXPECT_EQ(Shown("TestDataLoadButton/Label")->GetComponent<Text>()->text, "ロード");
}

} // namespace
} // namespace qh::title_testing
