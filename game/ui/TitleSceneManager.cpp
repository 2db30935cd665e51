/*
 * Runs the title screen: it starts a new game, continues a saved one and, for development, jumps
 * to places or rewrites the save. StartSequence prepares the managers, the music and the logo,
 * then waits until the fade has uncovered the screen. Starting, continuing and jumping all end in
 * LeaveFor, which sets _leaving; the buttons that lead there check that flag, so a second press
 * does nothing unless a failed switch clears it. Test progress is replayed as a list of steps on
 * the same game data that HasSavedProgress reads.
 */
#include "game/ui/TitleSceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMobManager.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/events/CharacterPosition.h"
#include "game/events/PlayLink.h"
#include "game/events/TalkManager.h"
#include "game/input/ControllerManager.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/ItemController.h"
#include "game/ui/UIManager.h"
#include "engine/core/StdCompat.h"

#include <charconv>
#include <cmath>

namespace qh {
namespace {

// The logo fades in once the screen is uncovered; the fog follows it.
constexpr float LOGO_DELAY = 0.25f;
constexpr float LOGO_FADE = 1.5f;
constexpr float SMOKE_FADE = 3.f;
constexpr float SMOKE_ALPHA = 0.5f;
// One fog tile's width (canvas units) scrolls by in this many seconds.
constexpr float SMOKE_SCROLL_PERIOD = 40.f;

// Points at the save manager's own data, not at a copy, so changes made through it stay there for
// saving. Null without a save manager.
GameData* Progress() {
    auto* save = SaveDataManager::Instance();
    return save ? &save->GameData() : nullptr;
}

using Kind = TitleSceneManager::ProgressChange::Kind;
// This and the three helpers below only keep the step table short. Reset concerns no single quest
// or item, so its name stays empty.
TitleSceneManager::ProgressChange Reset() {
    return {Kind::Reset, ""};
}
TitleSceneManager::ProgressChange Q(const char* quest) {
    return {Kind::Quest, quest};
}
TitleSceneManager::ProgressChange Add(const char* item) {
    return {Kind::AddItem, item};
}
TitleSceneManager::ProgressChange Take(const char* item) {
    return {Kind::RemoveItem, item};
}

} // namespace

// Progress counts from the opening onwards: a save without that quest is treated as no save, so
// continue stays off and the start button asks for no confirmation.
bool TitleSceneManager::HasSavedProgress() {
    GameData* data = Progress();
    return data && data->HasCompletedQuest(QuestName::オープニングを見た);
}

void TitleSceneManager::Start() {
    // The listener captures this, so its token is kept for OnDestroy; left registered, it could
    // call into a destroyed component.
    if (auto* transition = TransitionManager::InstanceOrNull())
        _switchFailedListener =
            transition->SceneSwitchFailed.Add([this](const std::string&) { StayAfterFailedSwitch(); });
    StartCoroutine(StartSequence());
}

void TitleSceneManager::OnDestroy() {
    // No token means Start found no transition manager and there is nothing to remove. The manager
    // is looked up again because it may be gone by now.
    if (_switchFailedListener)
        if (auto* transition = TransitionManager::InstanceOrNull())
            transition->SceneSwitchFailed.Remove(_switchFailedListener);
}

// Takes back the two parts of LeaveFor that would leave the title stuck: the lock on the buttons
// and the stopped music.
void TitleSceneManager::StayAfterFailedSwitch() {
    _leaving = false;
    if (!_bgm.empty())
        if (auto* audio = AudioManager::Instance())
            audio->PlayBGM(_bgm);
}

Routine TitleSceneManager::StartSequence() {
    if (auto* gm = GameManager::Instance())
        gm->SetActiveScene(SceneName::TITLE);
    if (auto* controllers = ControllerManager::Instance())
        controllers->Inactive();
    if (auto* ui = UIManager::Instance())
        ui->Hide();
    if (auto* ads = AdMobManager::Instance())
        ads->DestroyBanner();
    // The button is set before the fade uncovers the screen, so the player doesn't see it change.
    OfferContinue(HasSavedProgress());
    if (!_bgm.empty())
        if (auto* audio = AudioManager::Instance())
            audio->PlayBGM(_bgm);
    // The animation is started before the fade; the logo's own delay makes it wait for the screen
    // to clear.
    PlayTitleAnimation();

    auto* transition = TransitionManager::Instance();
    // Without a transition manager the sequence ends here, and _ready and the "title_ready" event
    // are left out.
    if (!transition)
        co_return;
    transition->FadeOutAsync(TransitionManager::DEFAULT_DURATION);
    // The fade runs on its own; this waits for its end, so _ready means that the title can be
    // seen, not just that it was set up.
    co_await Until([transition] { return !transition->IsFade(); });
    _ready = true;
    Trace::Event("title_ready", {{"continue", HasSavedProgress()}});
}

void TitleSceneManager::OfferContinue(bool offered) {
    if (Button* cont = _continueButton.Get())
        cont->SetInteractable(offered);
    if (Text* label = _continueLabel.Get()) {
        // The label's own colour is stored on the first call only. Read again after dimming, it
        // would be DIMMED_LABEL, and a later offer could not bring back the original.
        if (!_continueLabelColor)
            _continueLabelColor = label->color;
        label->color = offered ? *_continueLabelColor : DIMMED_LABEL;
    }
}

// Fades the logo in and lets its end start the fog. If there is no logo, or no tween was created,
// the fog starts at once, so it never depends on the logo being there.
void TitleSceneManager::PlayTitleAnimation() {
    if (CanvasGroup* logo = _logo.Get()) {
        logo->alpha = 0.f;
        // The tween's callbacks work through a handle, because the canvas group can be destroyed
        // while they are still held.
        Handle<CanvasGroup> held(logo);
        _logoFade = Tweens::Float([held] { return held ? held->alpha : 1.f; },
                                  [held](float a) {
                                      if (CanvasGroup* g = held.Get())
                                          g->alpha = a;
                                  },
                                  1.f, LOGO_FADE);
        if (_logoFade) {
            // The delay covers the screen fade and a further 0.25 seconds; without it the logo
            // would fade in partly unseen. The tween is tied to this component's life because the
            // completion callback uses this.
            _logoFade->SetDelay(TransitionManager::DEFAULT_DURATION + LOGO_DELAY).SetTarget(LifeToken());
            _logoFade->OnComplete([this] { ShowSmoke(); });
            return;
        }
    }
    ShowSmoke();
}

void TitleSceneManager::ShowSmoke() {
    GameObject* smoke = _smoke.Get();
    if (!smoke)
        return;
    smoke->SetActive(true);
    // An existing fade is not started again, so calling ShowSmoke twice doesn't make the fog jump
    // back to transparent.
    if (auto* group = smoke->GetComponent<CanvasGroup>(); group && !_smokeFade) {
        group->alpha = 0.f;
        Handle<CanvasGroup> held(group);
        _smokeFade = Tweens::Float([held] { return held ? held->alpha : 0.f; },
                                   [held](float a) {
                                       if (CanvasGroup* g = held.Get())
                                           g->alpha = a;
                                   },
                                   SMOKE_ALPHA, SMOKE_FADE);
        if (_smokeFade)
            _smokeFade->SetTarget(LifeToken());
    }
    // The fog layer is two tiles wide; sliding it by one tile and starting over never shows a seam.
    RectTransform* layer = _smokeLayer ? _smokeLayer->GetComponent<RectTransform>() : nullptr;
    // The first child serves as the measure for one tile, so it must be as wide as the distance
    // after which the picture repeats. Without children, or with a width of 0, the fog stands
    // still.
    if (layer && !_smokeScroll && layer->transform().children().size() > 0) {
        auto* tile = layer->transform().children().front()->gameObject()->GetComponent<RectTransform>();
        float width = tile ? tile->sizeDelta.x : 0.f;
        if (width > 0) {
            Handle<RectTransform> held(layer);
            // The scroll is added to the position given by the layout. With a tile 1200 wide, x
            // moves from startX to startX - 1200 in 40 seconds, 30 units a second.
            float startX = layer->anchoredPosition.x;
            _smokeScroll = Tweens::Value(0.f, -width, SMOKE_SCROLL_PERIOD, [held, startX](float dx) {
                if (RectTransform* rt = held.Get())
                    rt->anchoredPosition.x = startX + dx;
            });
            // Linear easing keeps the speed the same across the restart; any other curve would
            // make the fog slow down or surge at each turn.
            if (_smokeScroll)
                _smokeScroll->SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).SetTarget(LifeToken());
        }
    }
}

void TitleSceneManager::PushStartButton() {
    if (_leaving)
        return;
    // A new game deletes the save, so existing progress first brings up the confirmation panel;
    // its yes button then calls StartNewGame. Without progress there is nothing to ask about.
    if (HasSavedProgress()) {
        if (GameObject* panel = _initialDataPanel.Get())
            panel->SetActive(true);
        return;
    }
    StartNewGame();
}

void TitleSceneManager::PushInitialDataYesButton() {
    if (_leaving)
        return;
    StartNewGame();
}

void TitleSceneManager::PushInitialDataNoButton() {
    if (GameObject* panel = _initialDataPanel.Get())
        panel->SetActive(false);
}

// Deletes the save without asking, so callers must have settled that first: PushStartButton calls
// it only when there is no progress, the yes button after the question.
void TitleSceneManager::StartNewGame() {
    if (auto* save = SaveDataManager::Instance())
        save->DeleteGameData();
    LeaveFor(SceneName::OPENING_0, CharacterPosition::OPENING_0_INIT, START_TRANSITION_DURATION);
}

void TitleSceneManager::PushContinueButton() {
    // Asks the save again instead of relying on the button being disabled, so a direct call
    // without progress can't load the house either.
    if (_leaving || !HasSavedProgress())
        return;
    LeaveFor(SceneName::PLAYER_HOUSE, CharacterPosition::PLAYER_HOUSE_INIT, START_TRANSITION_DURATION);
}

// The one way out of the title. The caller checks _leaving; this method sets it first and then
// prepares sound, items and the player before it starts the transition. The position and direction
// are set ahead of the switch so that they are in place when the new scene comes up.
void TitleSceneManager::LeaveFor(const char* scene, Vec3 position, float duration) {
    _leaving = true;
    Trace::Event("title_leave", {{"scene", scene}});
    if (auto* audio = AudioManager::Instance()) {
        audio->PlaySE(AUDIO::SE_SYSTEM_START);
        // StartSequence started this music; StayAfterFailedSwitch plays it again if the switch
        // fails.
        audio->StopBGM(BGM_FADE_OUT);
    }
    if (auto* ui = UIManager::Instance())
        if (auto* items = ui->ItemController())
            items->InitializeItem();
    if (auto* players = PlayerManager::Instance()) {
        players->SetInitialPosition(position);
        players->SetInitialDirection(CharacterDirection::DOWN);
    }
    if (auto* transition = TransitionManager::Instance())
        transition->FadeTransitionAsync(scene, duration, TRANSITION_INTERVAL);
}

void TitleSceneManager::PushTestModeButton() {
    if (!GameManager::IsDevelopmentRun())
        return;
    if (GameObject* panel = _testModePanel.Get())
        panel->SetActive(true);
}

void TitleSceneManager::PushTestPanelCloseButton() {
    if (GameObject* panel = _testModePanel.Get())
        panel->SetActive(false);
}

// The one list of test places: the builder makes a button action for each entry, and TestJumpFor
// searches it by the same name. It is built on the first call and kept, so the returned reference
// stays valid.
const std::vector<TitleSceneManager::TestJump>& TitleSceneManager::TestJumps() {
    using CP = CharacterPosition;
    static const std::vector<TestJump> jumps = {
        {"自宅", SceneName::PLAYER_HOUSE, CP::PLAYER_HOUSE_EXIT},
        {"剣士の家", SceneName::FIGHTER_HOUSE, CP::FIGHTER_HOUSE_EXIT},
        {"老夫婦の家", SceneName::OLD_PAIR_HOUSE, CP::OLD_PAIR_HOUSE_EXIT},
        {"家族の家", SceneName::FAMILY_HOUSE, CP::FAMILY_HOUSE_EXIT},
        {"魔法使いの家", SceneName::WITCH_HOUSE, CP::WITCH_HOUSE_EXIT},
        {"大工の家", SceneName::CARPENTER_HOUSE, CP::CARPENTER_HOUSE_EXIT},
        {"村長の家", SceneName::CHIEF_HOUSE_1F, CP::CHIEF_HOUSE_EXIT},
        {"壊れた家", SceneName::BROKEN_HOUSE, CP::BROKEN_HOUSE_EXIT},
        {"洞窟", SceneName::CAVE, CP::CAVE_EXIT},
        {"森", SceneName::FOREST, CP::FOREST_EXIT},
        {"迷いの森", SceneName::LOST_FOREST_1, CP::LOST_FOREST_DOWN_ROAD},
        {"ボス戦", SceneName::LOST_FOREST_FINAL, CP::LOST_FOREST_FINAL},
        {"オープニング1", SceneName::OPENING_1, CP::OPENING_1_INIT},
        {"村", SceneName::VILLAGE, CP::VILLAGE_INIT},
    };
    return jumps;
}

TitleSceneManager::TestJump TitleSceneManager::TestJumpFor(const std::string& name) {
    for (const TestJump& jump : TestJumps())
        if (name == jump.name)
            return jump;
    // An unknown name leads to the village, so the caller always gets a place to go to.
    return {"村", SceneName::VILLAGE, CharacterPosition::VILLAGE_INIT};
}

void TitleSceneManager::PushTestTransitionButton(const std::string& name) {
    if (_leaving)
        return;
    TestJump jump = TestJumpFor(name);
    auto* scenes = SceneManager::Current();
    // Checked before LeaveFor, which would lock the buttons and stop the music for a scene that
    // can't be built. The reason goes to the log, the trace and the panel's notice.
    if (!scenes || !scenes->HasBuilder(jump.scene)) {
        std::string why = std::string("「") + jump.name + "」(" + jump.scene + ") はまだありません";
        Log::Warning(std::string("TitleSceneManager: no scene '") + jump.scene + "' to jump to");
        Trace::Event("test_jump_refused", {{"name", jump.name}, {"scene", jump.scene}});
        if (Text* notice = _testNotice.Get())
            notice->text = why;
        return;
    }
    // Clears the reason left by an earlier refused jump.
    if (Text* notice = _testNotice.Get())
        notice->text.clear();
    LeaveFor(jump.scene, jump.position, TEST_TRANSITION_DURATION);
}

// Reads the whole text as one plain decimal number, or gives nothing. Spaces and tabs at the ends
// are allowed: in " 15.1 " first is 1 and last is 4, so the parser sees exactly "15.1".
std::optional<double> TitleSceneManager::ParseStopValue(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    size_t last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    double value = 0;
    // from_chars ignores the locale, so the decimal sign is always a point. It stops at the first
    // character that doesn't fit, hence the test of ptr: "15a" and, in fixed format, "1e3" are
    // refused. It also accepts "inf" and "nan", which isfinite turns away.
    auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The game's progress as a list of changes, each step building on those before it, so their order
// matters. An item is added where it is gained and taken where it is used up: the empty bottle
// comes at 21, goes at 22 for the water and returns at 25 when the water is poured out. Numbers
// with a fraction lie between whole steps, and some whole numbers, such as 19 and 30, have no
// step. The last step has no stop value, so it is reached only when no earlier one matched.
const std::vector<TitleSceneManager::ProgressStep>& TitleSceneManager::TestProgressSteps() {
    using N = QuestName;
    using I = ItemName;
    static const std::vector<ProgressStep> steps = {
        {0, {}},
        {1, {Reset(), Q(N::オープニングを見た)}},
        {2, {Q(N::チュートリアルを見た)}},
        {3, {Q(N::宿のカギを手に入れた), Add(I::宿のカギ)}},
        {4, {Q(N::自宅のドアを開けた)}},
        {5, {Q(N::つり名人と話した)}},
        {6, {Q(N::つりざおをもらう許可を得た)}},
        {7, {Q(N::つりざおを手に入れた), Add(I::つりざお)}},
        {8, {Q(N::つりの極意を聞いた)}},
        {9, {Q(N::魚を釣った), Add(I::魚)}},
        {10, {Q(N::魚クエストを受けた)}},
        {11, {Q(N::魚を渡した), Take(I::魚)}},
        {12, {Q(N::旦那さんが家に帰った)}},
        {13, {Q(N::大工から霧のヒントを貰う)}},
        {14, {Q(N::神父から古い言い伝えを聞いた)}},
        {15, {Q(N::古い言い伝えを村長に話した)}},
        {15.1, {Q(N::盗賊と闇商人の会話を聞いた)}},
        {15.2, {Q(N::かくれんぼクエストを受けた)}},
        {15.3, {Q(N::かくれんぼ中の女の子2を見つけた)}},
        {15.4, {Q(N::家に帰ってきたおじいさんと話した)}},
        {15.5, {Q(N::監視人と会った)}},
        {16, {Q(N::スイカを手に入れた), Add(I::スイカ)}},
        {17, {Q(N::オノを手に入れた), Add(I::オノ)}},
        {18, {Q(N::木を切った)}},
        {20, {Q(N::フシギノコを手に入れた), Add(I::フシギノコ)}},
        {21, {Q(N::空きビンを手に入れた), Add(I::空きビン)}},
        {22, {Q(N::キレイな水を手に入れた), Add(I::キレイな水), Take(I::空きビン)}},
        {23,
         {Q(N::森の釣りポイントを調べた), Q(N::ミミズの情報を聞いた), Q(N::ミミズを手に入れた),
          Add(I::ミミズ)}},
        {24, {Q(N::池のヌシを手に入れた), Add(I::池のヌシ), Take(I::ミミズ)}},
        {24.1, {Q(N::メモ1を見た)}},
        {25, {Q(N::キレイな水を釜に入れた), Add(I::空きビン), Take(I::キレイな水)}},
        {26, {Q(N::フシギノコを釜に入れた), Take(I::フシギノコ)}},
        {26.1, {Q(N::メモ2を見た)}},
        {27, {Q(N::スイカを釜に入れた), Take(I::スイカ)}},
        {27.1, {Q(N::メモ3を見た)}},
        {28, {Q(N::池のヌシを釜に入れた), Take(I::池のヌシ)}},
        {29, {Q(N::全ての材料を釜に入れた)}},
        {29.1, {Q(N::かくれんぼ中の女の子1を見つけた)}},
        {31, {Q(N::マッチを手に入れた), Add(I::マッチ)}},
        {32, {Q(N::薪に火をつけた), Take(I::マッチ)}},
        {33, {Q(N::怪しいクスリを手に入れた), Add(I::怪しいクスリ), Take(I::空きビン)}},
        {34,
         {Q(N::ニワトリに怪しいクスリを飲ませる), Take(I::怪しいクスリ), Q(N::ふしぎな水晶を手に入れた),
          Add(I::ふしぎな水晶)}},
        {36, {Q(N::カゼぐすりクエストを受けた)}},
        {37, {Q(N::カゼぐすりの材料を聞いた)}},
        {38, {Q(N::やくそうを手に入れた), Add(I::やくそう)}},
        {39, {Q(N::りんごを手に入れた), Add(I::りんご)}},
        {40, {Q(N::カゼぐすりの材料を持っているか)}},
        {41, {Q(N::カゼぐすりを手に入れた), Add(I::カゼぐすり), Take(I::やくそう), Take(I::りんご)}},
        {42, {Q(N::カゼぐすりを渡した), Take(I::カゼぐすり)}},
        {43, {Q(N::壊れた家のことを聞いた)}},
        {43.1, {Q(N::壊れた家のカギを手に入れた)}},
        {44, {Q(N::壊れた家のドアを開けた)}},
        {45, {Q(N::かくれんぼ中の男の子1を見つけた)}},
        {46, {Q(N::かくれんぼクエストをクリアした)}},
        {47, {Q(N::ひみつきちの仕掛けをクリアした)}},
        {48, {Q(N::ねこじゃらしを手に入れた), Add(I::ねこじゃらし)}},
        {49, {Q(N::白ネコにねこじゃらしを使った)}},
        {50, {Q(N::黒ネコにねこじゃらしを使った)}},
        {51, {Q(N::茶ネコにねこじゃらしを使った)}},
        {52, {Q(N::家ネコにねこじゃらしを使った)}},
        {53, {Q(N::入れ歯を手に入れた), Add(I::入れ歯)}},
        {54, {Q(N::入れ歯を渡した), Take(I::入れ歯)}},
        {55, {Q(N::森の魔物の話を聞いた)}},
        {56, {Q(N::森の魔物の話を村長に話した)}},
        {57, {Q(N::ハシゴの情報を聞く)}},
        {57.1, {Q(N::木材を手に入れた), Add(I::木材)}},
        {58, {Q(N::ハシゴを手に入れた), Add(I::ハシゴ), Take(I::木材)}},
        {59, {Q(N::ハシゴを使った), Take(I::ハシゴ)}},
        {60, {Q(N::金の彫像を手に入れた), Add(I::金の彫像)}},
        {62, {Q(N::金の彫像を渡した), Take(I::金の彫像), Q(N::呪われた剣を装備した), Add(I::呪われた剣)}},
        {64, {Q(N::呪いを解いてもらった), Take(I::呪われた剣), Q(N::はがねの剣を手に入れた), Add(I::鋼の剣)}},
        {std::nullopt, {Q(N::剣士にはがねの剣を渡した), Take(I::鋼の剣)}},
    };
    return steps;
}

// Applies the changes in the order listed. In step 1 this matters: the reset has to come before
// the opening quest, or it would wipe it out again.
void TitleSceneManager::ApplyProgressStep(const ProgressStep& step, GameData& data) {
    for (const ProgressChange& change : step.changes) {
        switch (change.kind) {
        case Kind::Reset:
            data.Reset();
            break;
        case Kind::Quest:
            data.CompleteQuest(change.name);
            break;
        case Kind::AddItem:
            data.AddItem(change.name);
            break;
        case Kind::RemoveItem:
            data.RemoveItem(change.name);
            break;
        }
    }
}

void TitleSceneManager::TestDataLoad() {
    InputField* field = _debugInputField.Get();
    // A missing field and an unreadable text both end as no number, and the save is left
    // untouched.
    std::optional<double> number = field ? ParseStopValue(field->text()) : std::nullopt;
    if (!number) {
        Log::Info("TitleSceneManager: the test progress needs a number, got '" +
                  (field ? field->text() : std::string()) + "'");
        return;
    }
    if (GameData* data = Progress())
        for (const ProgressStep& step : TestProgressSteps()) {
            // The step is applied before its number is compared, so the chosen one is included.
            // Entering 3 runs 0, 1, 2 and 3: step 1 resets the data, and the result is three
            // quests and the inn key.
            ApplyProgressStep(step, *data);
            // Exact comparison works here because the typed "15.1" and the literal 15.1 are both
            // rounded to the same nearest double. A number without a step, such as 19, matches
            // nothing and runs the list to its end. Entering 0 stops at the empty first step,
            // ahead of the reset, and leaves the progress as it was.
            if (step.stop && *step.stop == *number)
                break;
        }
    // Saved once after the loop, so the steps in between don't each write a file.
    if (auto* save = SaveDataManager::Instance())
        save->SaveGameData();
    Trace::Event("test_progress_loaded", {{"stop", *number}});
    if (GameObject* panel = _testModePanel.Get())
        panel->SetActive(true);
}

void TitleSceneManager::ShowUnderBanner() {
    PlayLink::ShowBannerAndLiftInterface();
}

void TitleSceneManager::HideBanner() {
    // Test buttons for the adverts go straight to the ad manager; without one they do nothing.
    if (auto* ads = AdMobManager::Instance())
        ads->DestroyBanner();
}

void TitleSceneManager::PushInterstitialAdShowTest() {
    if (auto* ads = AdMobManager::Instance())
        ads->ShowInterstitial();
}

void TitleSceneManager::PushInterstitialAdDestroyTest() {
    if (auto* ads = AdMobManager::Instance())
        ads->DestroyInterstitial();
}

} // namespace qh
