/*
 * Runs the village stage: the operations its dialogue calls, the objects they change, and the
 * state rebuilt from finished quests on entry. Bind fetches the objects, then SetUp raises the
 * smoke, copies quest flags for the dialogue and replays the story so far. Where a step leaves a
 * lasting change in the scene, that change has its own method, so ApplyQuestState can repeat it
 * without giving items or completing quests again. Steps hidden by a fade go through Covered,
 * which leaves its handle in _cover for WaitForCover; timed sequences are coroutines.
 */
#include "game/stage/Village.h"

#include "engine/content/MapObject.h"
#include "engine/content/MapSceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "game/actors/Blinker.h"
#include "game/actors/CameraController.h"
#include "game/actors/CharacterBuilder.h"
#include "game/actors/Npc.h"
#include "game/actors/OnceEmotions.h"
#include "game/actors/PixelObjectBase.h"
#include "game/actors/Player.h"
#include "game/actors/RoopEmotions.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/events/CharacterPosition.h"
#include "game/events/SearchEvent.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/stage/MapDressing.h"
#include "game/stage/Smoke.h"

namespace qh {
namespace {

using Q = QuestName;
using I = ItemName;
using Status = Character::Status;

// Without an AudioManager the sound is skipped and the calling story step goes on as usual.
void PlaySE(const char* name) {
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(name, 0);
}

} // namespace

// ---- the flags the dialogue reads ---------------------------------------------------------------

const std::vector<std::string>& Village::CopiedQuests() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The list is separate from the checks in ApplyQuestState: スイカを手に入れた, for example,
    // changes the scene there without being copied from here.
    static const std::vector<std::string> quests = {
        Q::つりざおを手に入れた,
        Q::つりの極意を聞いた,
        Q::魚を釣った,
        Q::魚を渡した,
        Q::旦那さんが家に帰った,
        Q::大工から霧のヒントを貰う,
        Q::古い言い伝えを村長に話した,
        Q::盗賊と闇商人の会話を聞いた,
        Q::かくれんぼクエストを受けた,
        Q::かくれんぼ中の女の子2を見つけた,
        Q::家に帰ってきたおじいさんと話した,
        Q::監視人と会った,
        Q::ふしぎな水晶を手に入れた,
        Q::ねこじゃらしを手に入れた,
        Q::森の釣りポイントを調べた,
        Q::ハシゴを手に入れた,
        Q::金の彫像を渡した,
        Q::壊れた家のカギを手に入れた,
        Q::壊れた家のドアを開けた,
        Q::ひみつきちの仕掛けをクリアした,
        Q::呪われた剣を装備した,
        Q::呪いを解いてもらった,
        Q::はがねの剣を手に入れた,
        Q::剣士にはがねの剣を渡した,
        Q::森の魔物の話を村長に話した,
        Q::ミミズの情報を聞いた,
        Q::ミミズを手に入れた,
        Q::池のヌシを手に入れた,
        Q::空きビンを手に入れた,
        Q::りんごを手に入れた,
        Q::オノを手に入れた,
        Q::キレイな水を手に入れた,
        Q::マッチを手に入れた,
        Q::金の彫像を手に入れた,
    };
    return quests;
}

// ---- set-up ---------------------------------------------------------------------------------------

void Village::RegisterOperations() {
    // Each row ties an operation's name to a member function without arguments. The name is the
    // key callers use, so changing a string here means changing it wherever the operation is
    // called.
    const std::pair<const char*, void (Village::*)()> plain[] = {
        {"剣士と話す", &Village::剣士と話す},
        {"門番_左と話す", &Village::門番_左と話す},
        {"門番_右と話す", &Village::門番_右と話す},
        {"つり名人と話す", &Village::つり名人と話す},
        {"大工と話す", &Village::大工と話す},
        {"神父と話す", &Village::神父と話す},
        {"シスターと話す", &Village::シスターと話す},
        {"闇商人と話す", &Village::闇商人と話す},
        {"かくれんぼ中の息子と話す", &Village::かくれんぼ中の息子と話す},
        {"かくれんぼ中の男の子1と話す", &Village::かくれんぼ中の男の子1と話す},
        {"かくれんぼ中の女の子1と話す", &Village::かくれんぼ中の女の子1と話す},
        {"かくれんぼ中の女の子2と話す", &Village::かくれんぼ中の女の子2と話す},
        {"旦那さんと話す", &Village::旦那さんと話す},
        {"女性Aと話す", &Village::女性Aと話す},
        {"白ネコと話す", &Village::白ネコと話す},
        {"茶ネコと話す", &Village::茶ネコと話す},
        {"黒ネコと話す", &Village::黒ネコと話す},
        {"盗賊と話す", &Village::盗賊と話す},
        {"開かないドアを調べる", &Village::開かないドアを調べる},
        {"剣士の宿のドアを調べる", &Village::剣士の宿のドアを調べる},
        {"小さい看板を調べる", &Village::小さい看板を調べる},
        {"普通の看板を調べる", &Village::普通の看板を調べる},
        {"畑を調べる", &Village::畑を調べる},
        {"つりポイントを調べる", &Village::つりポイントを調べる},
        {"スイカを調べる", &Village::スイカを調べる},
        {"りんごの木を調べる", &Village::りんごの木を調べる},
        {"オノの刺さった切り株を調べる", &Village::オノの刺さった切り株を調べる},
        {"ポストを調べる", &Village::ポストを調べる},
        {"壊れたポストを調べる", &Village::壊れたポストを調べる},
        {"井戸を調べる", &Village::井戸を調べる},
        {"魔法使いの家の横のつぼを調べる", &Village::魔法使いの家の横のつぼを調べる},
        {"壊れた家のドアを調べる", &Village::壊れた家のドアを調べる},
        {"壊れた家の裏口を調べる", &Village::壊れた家の裏口を調べる},
        {"壊れた木箱を調べる", &Village::壊れた木箱を調べる},
        {"壊れたタルを調べる", &Village::壊れたタルを調べる},
        {"ハシゴ壁を調べる", &Village::ハシゴ壁を調べる},
        {"宝箱を調べる", &Village::宝箱を調べる},
        {"CompleteTalkFishingMaster", &Village::CompleteTalkFishingMaster},
        {"ListenFishingMethod", &Village::ListenFishingMethod},
        {"PreFishingProcess", &Village::PreFishingProcess},
        {"SucceedToFishing", &Village::SucceedToFishing},
        {"GetFish", &Village::GetFish},
        {"HeardAboutTheMimizu", &Village::HeardAboutTheMimizu},
        {"GetMimizu", &Village::GetMimizu},
        {"GetWatermelon", &Village::GetWatermelon},
        {"DestroyWatermelon", &Village::DestroyWatermelon},
        {"GetApple", &Village::GetApple},
        {"GetAx", &Village::GetAx},
        {"ChangeAxKirikabu", &Village::ChangeAxKirikabu},
        {"GetAkibin", &Village::GetAkibin},
        {"GetMatch", &Village::GetMatch},
        {"GetWater", &Village::GetWater},
        {"GetGoldStatue", &Village::GetGoldStatue},
        {"OpenTakarabako", &Village::OpenTakarabako},
        {"GiveGoldStatue", &Village::GiveGoldStatue},
        {"ReceiveKakurenboQuest", &Village::ReceiveKakurenboQuest},
        {"CompleteCarpenterSmogTalk", &Village::CompleteCarpenterSmogTalk},
        {"HeardTheHashigoInfo", &Village::HeardTheHashigoInfo},
        {"UseHashigo", &Village::UseHashigo},
        {"CompletePriestSmogTalk", &Village::CompletePriestSmogTalk},
        {"GetCurseOfSword", &Village::GetCurseOfSword},
        {"GetSteelSword", &Village::GetSteelSword},
        {"GiveSteelOfSword", &Village::GiveSteelOfSword},
        {"UseNekojarashiWhite", &Village::UseNekojarashiWhite},
        {"UseNekojarashiBlack", &Village::UseNekojarashiBlack},
        {"UseNekojarashiBrown", &Village::UseNekojarashiBrown},
        {"MeetTheKanshinin", &Village::MeetTheKanshinin},
        {"OpenTheBrokenHouseDoor", &Village::OpenTheBrokenHouseDoor},
        {"GoChapter1", &Village::GoChapter1},
        {"MoveFighter", &Village::MoveFighter},
        {"MoveYamishounin", &Village::MoveYamishounin},
        {"MoveYamishouninFinal", &Village::MoveYamishouninFinal},
        {"InPlayerHouseEvent", &Village::InPlayerHouseEvent},
        {"InFighterHouseEvent", &Village::InFighterHouseEvent},
        {"InOldPairHouseEvent", &Village::InOldPairHouseEvent},
        {"InWitchHouseEvent", &Village::InWitchHouseEvent},
        {"InFamilyHouseEvent", &Village::InFamilyHouseEvent},
        {"InCarpenterHouseEvent", &Village::InCarpenterHouseEvent},
        {"InChiefHouseEvent", &Village::InChiefHouseEvent},
        {"InBrokenHouseEvent", &Village::InBrokenHouseEvent},
    };
    // fn refers into a local array that is gone when this method returns. The lambda therefore
    // keeps its own copy of the member pointer for the later call.
    for (auto& [name, fn] : plain)
        AddOperation(name, [this, fn = fn] { (this->*fn)(); });
    using T = OnceEmotions::Type;
    AddBalloonOperations("FishingMaster", _fishingMaster, {T::Bikkuri});
    AddBalloonOperations("Danna", _danna, {T::Ase});
    AddBalloonOperations("Carpenter", _carpenter, {T::Find});
    AddBalloonOperations("Son", _kakurenboSon, {T::Hirameki, T::Find, T::Bikkuri, T::Question});
    AddJumpOperation("JumpSon", _kakurenboSon, 2);
    AddBalloonOperations("KakurenboGirl1", _kakurenboGirl1, {T::Bikkuri});
    AddBalloonOperations("KakurenboGirl2", _kakurenboGirl2, {T::Bikkuri});
    AddBalloonOperations("Yamishounin", _yamishounin, {T::Find, T::Bikkuri, T::Hirameki});
    AddJumpOperation("JumpYamishounin", _yamishounin, 2);
    AddBalloonOperations("YamishouninShop", _yamishouninShop, {T::Find, T::Bikkuri, T::Hirameki});
    AddBalloonOperations("Touzoku", _touzoku, {T::Human});
    AddBalloonOperations("Priest", _priest, {T::Bikkuri, T::Find});
    AddBalloonOperations("Fighter", _fighter, {T::Bikkuri, T::Find});

    // Behind the cover: the dialogue goes on once the screen is uncovered again.
    const std::pair<const char*, void (Village::*)()> covered[] = {
        {"TryFishing", &Village::TryFishing},
        {"GoBackMan_A", &Village::GoBackMan_A},
        {"FindKakurenboGirl1", &Village::FindKakurenboGirl1},
        {"FindKakurenboGirl2", &Village::FindKakurenboGirl2},
        {"CompleteKakurenboQuest", &Village::CompleteKakurenboQuest},
        {"HeardTouzokuAndYamishouninTalk", &Village::HeardTouzokuAndYamishouninTalk},
        {"PreUncurse", &Village::PreUncurse},
        {"EndMeetTheKanshinin", &Village::EndMeetTheKanshinin},
    };
    for (auto& [name, fn] : covered)
        AddRoutineOperation(name, [this, fn = fn] {
            (this->*fn)();
            // The method just called has stored its fade in _cover, which WaitForCover now picks
            // up. A method added to this table must go through Covered too, or the wait would be
            // on an older handle.
            return WaitForCover();
        });
    // Timed sequences: the dialogue waits for their end.
    AddRoutineOperation("Cursed", [this] { return CurseRoutine(); });
    // The routine itself is handed over, not Uncurse(): that one starts the routine and returns at
    // once, which would leave the dialogue nothing to wait for. The same goes for Cursed and
    // WarpKanshinin.
    AddRoutineOperation("Uncurse", [this] { return UncurseRoutine(); });
    AddRoutineOperation("WarpKanshinin", [this] { return WarpRoutine(); });
}

// Fills the object pointers by name, under this stage's scene name. Show and Place accept null and
// the other steps mostly test before use, so keep such a test when adding a step that calls
// through one of these pointers directly.
void Village::Bind(MapSceneContext& ctx) {
    MapDressing::Dress(ctx);
    const char* me = SCENE;
    ctx.Bind(_smoke, "Smoke", me);
    ctx.Bind(_playerHouseDoorAnim, "PlayerHouseDoor", me);
    ctx.Bind(_fighterHouseDoorAnim, "FighterHouseDoor", me);
    ctx.Bind(_oldPairHouseDoorAnim, "OldPairHouseDoor", me);
    ctx.Bind(_witchHouseDoorAnim, "WitchHouseDoor", me);
    ctx.Bind(_familyHouseDoorAnim, "FamilyHouseDoor", me);
    ctx.Bind(_carpenterHouseDoorAnim, "CarpenterHouseDoor", me);
    ctx.Bind(_chiefHouseDoorAnim, "ChiefHouseDoor", me);
    ctx.Bind(_waterSplashAnim, "WaterSplash", me);
    ctx.Bind(_takarabako, "Takarabako", me);
    ctx.Bind(_warpAnim, "Warp", me);
    ctx.Bind(_uncurseAnim_0, "UncurseAnim_0", me);
    ctx.Bind(_uncurseAnim_1, "UncurseAnim_1", me);
    ctx.Bind(_fishingMaster, "FishingMaster", me);
    ctx.Bind(_danna, "Danna", me);
    ctx.Bind(_carpenter, "Carpenter", me);
    ctx.Bind(_fighter, "Fighter", me);
    ctx.Bind(_kakurenboGirl1, "KakurenboGirl1", me);
    ctx.Bind(_kakurenboGirl2, "KakurenboGirl2", me);
    ctx.Bind(_kakurenboBoy1, "KakurenboBoy1", me);
    ctx.Bind(_kakurenboSon, "KakurenboSon", me);
    ctx.Bind(_yamishouninShop, "YamishouninShop", me);
    ctx.Bind(_yamishounin, "Yamishounin", me);
    ctx.Bind(_touzoku, "Touzoku", me);
    ctx.Bind(_kanshinin, "Kanshinin", me);
    ctx.Bind(_lady_A, "LadyA", me);
    ctx.Bind(_whiteCat, "WhiteCat", me);
    ctx.Bind(_brownCat, "BrownCat", me);
    ctx.Bind(_blackCat, "BlackCat", me);
    ctx.Bind(_priest, "Priest", me);
    ctx.Bind(_tsurizao, "Tsurizao", me);
    ctx.Bind(_watermelon, "Watermelon", me);
    ctx.Bind(_beforeDaisha, "BeforeDaisha", me);
    ctx.Bind(_afterDaisha, "AfterDaisha", me);
    ctx.Bind(_beforeAxKirikabu, "BeforeAxKirikabu", me);
    ctx.Bind(_afterAxKirikabu, "AfterAxKirikabu", me);
    ctx.Bind(_hashigo, "Hashigo", me);
    ctx.Bind(_hashigoWall, "HashigoWall", me);
    ctx.Bind(_meetKanshininEvent, "MeetKanshininEvent", me);
}

// Between Initialize and the uncover (the stage base's start-up runs the rest in order).
void Village::SetUp() {
    // The smoke comes back at full opacity on each set-up, whatever the quests say:
    // ApplyQuestState has no row that takes it away.
    ShowSmoke();
    SyncQuestVariables(CopiedQuests());
    // Only the stage's own objects and the dialogue's child count are put right here. Items and
    // quest flags are read or left alone, so running this on each entry hands out nothing twice.
    ApplyQuestState();
}

void Village::ShowSmoke() {
    if (!_smoke)
        return;
    _smoke->gameObject()->SetActive(true);
    _smoke->SetAlpha(1);
}

// Later rows may undo earlier ones: the order is part of the story.
void Village::ApplyQuestState() {
    // An example of the order at work: this row shows the fighter, GoChapter1 below hides him, and
    // MoveFighter shows him again at his new place. With GoChapter1 last, he would be missing from
    // a late save.
    if (HasCompletedQuest(Q::旦那さんが家に帰った))
        GoBackManProcess();
    if (HasCompletedQuest(Q::スイカを手に入れた))
        DestroyWatermelon();
    if (HasCompletedQuest(Q::古い言い伝えを村長に話した))
        GoChapter1();
    // Besides hiding the girl, this row and the next take one off the count of hidden children,
    // which has to be lowered again for each child already found.
    if (HasCompletedQuest(Q::かくれんぼ中の女の子1を見つけた))
        MoveKakurenboGirl1();
    if (HasCompletedQuest(Q::かくれんぼ中の女の子2を見つけた))
        MoveKakurenboGirl2();
    // Both flags are needed, in whichever order the player earned them.
    if (HasCompletedQuest(Q::家に帰ってきたおじいさんと話した) &&
        HasCompletedQuest(Q::盗賊と闇商人の会話を聞いた))
        MoveYamishounin();
    // For this child only the count changes; his figure is put away by GoChapter1.
    if (HasCompletedQuest(Q::かくれんぼ中の男の子1を見つけた))
        FindKakurenboChild();
    if (HasCompletedQuest(Q::かくれんぼクエストをクリアした))
        Show(_kakurenboSon, false);
    if (HasCompletedQuest(Q::森の魔物の話を村長に話した))
        MoveFighter();
    // Has to follow MoveYamishounin, which shows the shop figure and hides the other one. This
    // call swaps them back and moves the thief from (496, 856) to (-8.5, 513).
    if (HasCompletedQuest(Q::呪いを解いてもらった))
        MoveYamishouninFinal();
    if (HasCompletedQuest(Q::オノを手に入れた))
        ChangeAxKirikabu();
    if (HasCompletedQuest(Q::ハシゴを使った))
        ChangeHashigoObject();
    if (HasCompletedQuest(Q::金の彫像を手に入れた))
        OpenTakarabako();
}

// ---- helpers ----------------------------------------------------------------------------------------

void Village::Place(Npc* npc, Vec3 position, CharacterDirection direction, int status) {
    if (!npc)
        return;
    npc->ChangePosition({position.x, position.y, 0});
    npc->ChangeAnimation(direction, (Status)status);
}

void Village::Show(Npc* npc, bool shown) {
    if (!npc)
        return;
    npc->SetActive(shown);
    // Switching on starts the animator over at its default: keep the villager's facing.
    if (shown)
        npc->ChangeAnimation(npc->Direction(), npc->GetStatus());
}

void Village::Show(GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// Hands the step to the transition, which runs it behind the cover, and keeps the handle for
// WaitForCover. The step runs later than this call, so code placed after Covered must not count on
// its changes. Without a TransitionManager the step is not run.
void Village::Covered(std::function<void()> step) {
    if (auto* transition = TransitionManager::Instance())
        _cover = transition->FadeAsync(std::move(step), 0.75f, 0.5f);
}

Routine Village::WaitForCover() {
    // The coroutine holds its own copy of the handle, so a later Covered that overwrites _cover
    // does not change the fade being waited for here.
    RoutineHandle cover = _cover;
    co_await cover;
}

// ---- fishing ------------------------------------------------------------------------------------------

void Village::CompleteTalkFishingMaster() {
    CompleteQuest(Q::つり名人と話した);
}

void Village::ListenFishingMethod() {
    CompleteQuest(Q::つりの極意を聞いた);
}

void Village::TryFishing() {
    // The cover hides the hero's jump to the fishing spot. PreFishingProcess is also registered as
    // an operation of its own, which does the same without a fade.
    Covered([this] { PreFishingProcess(); });
}

void Village::PreFishingProcess() {
    // The rod appears and the hero is set down at the fixed spot beside it. SucceedToFishing puts
    // the rod away again, so the two belong together.
    Show(_tsurizao, true);
    if (qh::Player* hero = Player())
        hero->ChangePosition({769.5f, -237, 0});
    ShowImmediatelyEventMask();
}

void Village::SucceedToFishing() {
    PlaySE(AUDIO::SE_EFFECT_FISHING);
    if (_waterSplashAnim)
        _waterSplashAnim->gameObject()->SetActive(true);
    Show(_tsurizao, false);
}

void Village::GetFish() {
    // Flag and item are set apart from the splash in SucceedToFishing, so the dialogue has to call
    // both operations for a full catch.
    CompleteQuest(Q::魚を釣った);
    GetItem(I::魚);
}

void Village::HeardAboutTheMimizu() {
    CompleteQuest(Q::ミミズの情報を聞いた);
}

void Village::GetMimizu() {
    CompleteQuest(Q::ミミズを手に入れた);
    GetItem(I::ミミズ);
}

// ---- things to take ---------------------------------------------------------------------------------

void Village::GetWatermelon() {
    CompleteQuest(Q::スイカを手に入れた);
    GetItem(I::スイカ);
}

// Only hides the melon. GetWatermelon gives the item and sets the flag, and on the next entry
// ApplyQuestState calls this one alone, so the melon stays gone and no second one is given.
void Village::DestroyWatermelon() {
    Show(_watermelon, false);
}

void Village::GetApple() {
    CompleteQuest(Q::りんごを手に入れた);
    GetItem(I::りんご);
}

// The stump does not change here. That is left to ChangeAxKirikabu, a separate operation which
// ApplyQuestState repeats once this flag is set.
void Village::GetAx() {
    CompleteQuest(Q::オノを手に入れた);
    GetItem(I::オノ);
}

void Village::ChangeAxKirikabu() {
    Show(_beforeAxKirikabu, false);
    Show(_afterAxKirikabu, true);
}

void Village::GetAkibin() {
    GetItem(I::空きビン);
    CompleteQuest(Q::空きビンを手に入れた);
}

void Village::GetMatch() {
    GetItem(I::マッチ);
    CompleteQuest(Q::マッチを手に入れた);
}

void Village::GetWater() {
    // An exchange: the empty bottle goes and the filled one comes, so the player never ends up
    // with both from one bottle.
    RemoveItem(I::空きビン);
    GetItem(I::キレイな水);
    CompleteQuest(Q::キレイな水を手に入れた);
}

void Village::GetGoldStatue() {
    GetItem(I::金の彫像);
    CompleteQuest(Q::金の彫像を手に入れた);
}

// Used both when the chest is opened in play and on entry once the statue has been taken. The
// statue itself comes from GetGoldStatue.
void Village::OpenTakarabako() {
    SetIsOpen(_takarabako, true);
}

void Village::GiveGoldStatue() {
    CompleteQuest(Q::金の彫像を渡した);
    RemoveItem(I::金の彫像);
}

// ---- the husband, hide-and-seek ---------------------------------------------------------------------

void Village::GoBackMan_A() {
    // The quest is completed at once, and only the visible change waits for the cover.
    // GoBackManProcess stays free of quest calls because ApplyQuestState runs it too.
    CompleteQuest(Q::旦那さんが家に帰った);
    Covered([this] { GoBackManProcess(); });
}

void Village::GoBackManProcess() {
    Show(_danna, false);
    Show(_fighter, true);
    // The carpenter is moved, not hidden; GoChapter1 takes him away later in the story.
    Place(_carpenter, {240, 220, 0}, CharacterDirection::LEFT, (int)Status::WALK);
    HideImmediatelyEventMask();
}

void Village::ReceiveKakurenboQuest() {
    CompleteQuest(Q::かくれんぼクエストを受けた);
}

// Flag first, then the fade, as in FindKakurenboGirl2. The count is not lowered until
// MoveKakurenboGirl1 runs behind the cover.
void Village::FindKakurenboGirl1() {
    CompleteQuest(Q::かくれんぼ中の女の子1を見つけた);
    Covered([this] { MoveKakurenboGirl1(); });
}

void Village::FindKakurenboGirl2() {
    CompleteQuest(Q::かくれんぼ中の女の子2を見つけた);
    Covered([this] { MoveKakurenboGirl2(); });
}

void Village::MoveKakurenboGirl1() {
    // Counting belongs to the same method as hiding, so play and re-entry both lower the count
    // once for this girl.
    FindKakurenboChild();
    Show(_kakurenboGirl1, false);
    HideImmediatelyEventMask();
}

void Village::MoveKakurenboGirl2() {
    FindKakurenboChild();
    Show(_kakurenboGirl2, false);
    // The woman is turned to face up as part of the same change, so she also stands that way when
    // the village is entered later.
    if (_lady_A)
        _lady_A->ChangeAnimation(CharacterDirection::UP, Status::WALK);
    HideImmediatelyEventMask();
}

// No lower bound: the dialogue only asks whether any child is still hidden.
void Village::FindKakurenboChild() {
    // Takes one off the dialogue's own variable. If it starts at 3, the two girls and the first
    // boy bring it to 0. A second call for the same child would count that child twice, so call it
    // once per child and entry.
    StageFlowchart->SetIntegerVariable(KAKURENBO_COUNT,
                                       StageFlowchart->GetIntegerVariable(KAKURENBO_COUNT) - 1);
}

void Village::CompleteKakurenboQuest() {
    CompleteQuest(Q::かくれんぼクエストをクリアした);
    // Both changes happen behind the cover, so the boy is not seen vanishing. On later entries
    // ApplyQuestState hides him without a fade.
    Covered([this] {
        Show(_kakurenboSon, false);
        HideImmediatelyEventMask();
    });
}

// ---- fog, legend, ladder ----------------------------------------------------------------------------

void Village::CompleteCarpenterSmogTalk() {
    CompleteQuest(Q::大工から霧のヒントを貰う);
}

void Village::HeardTheHashigoInfo() {
    CompleteQuest(Q::ハシゴの情報を聞く);
}

void Village::UseHashigo() {
    // The wall changes at once, without a cover. ChangeHashigoObject holds just the swap of the
    // two objects, so re-entry can repeat it without touching the inventory.
    ChangeHashigoObject();
    CompleteQuest(Q::ハシゴを使った);
    RemoveItem(I::ハシゴ);
}

void Village::ChangeHashigoObject() {
    Show(_hashigoWall, false);
    Show(_hashigo, true);
}

void Village::CompletePriestSmogTalk() {
    CompleteQuest(Q::神父から古い言い伝えを聞いた);
}

// ---- the thief, the marketeer and the curse ---------------------------------------------------------

void Village::HeardTouzokuAndYamishouninTalk() {
    // The quest is completed inside the step here, so until the screen is covered
    // HasCompletedQuest still gives the earlier answer. Hero, thief and marketeer are all turned
    // up for the scene, and each is skipped if absent.
    Covered([this] {
        CompleteQuest(Q::盗賊と闇商人の会話を聞いた);
        if (qh::Player* hero = Player()) {
            hero->ChangePosition({128, 667.5f, 0});
            hero->ChangeAnimation("IdleUp");
        }
        if (_touzoku)
            _touzoku->ChangeAnimation(CharacterDirection::UP, Status::WALK);
        if (_yamishounin)
            _yamishounin->ChangeAnimation(CharacterDirection::UP, Status::WALK);
        ShowImmediatelyEventMask();
    });
}

void Village::GetCurseOfSword() {
    GetItem(I::呪われた剣);
    CompleteQuest(Q::呪われた剣を装備した);
}

// Starts the sequence without waiting for it. The "Cursed" operation uses CurseRoutine directly,
// so the dialogue can wait.
void Village::Cursed() {
    StartCoroutine(CurseRoutine());
}

Routine Village::CurseRoutine() {
    // The effect appears where the hero is at the start. Without a hero the stage's own position
    // is used, so there is still a place to put it.
    Vec3 at = Player() ? Player()->Position() : transform().position();
    CharacterBuilder::CreateEffect(*gameObject()->scene(), "CurseAnim", _curseAnim, at, EffectsRoot());
    PlaySE(AUDIO::SE_EFFECT_CURSE);
    co_await Wait(2.f);
    // The hero is looked up afresh after the two seconds, as a pointer taken before the wait might
    // no longer be good. The curse balloon then follows the effect.
    if (qh::Player* hero = Player())
        if (auto* balloons = hero->OnceEmotions())
            balloons->Show(OnceEmotions::Type::Curse);
}

// Lifts the curse behind the cover: flag, sword, marketeer and hero change together, so the player
// sees only the result. MoveYamishouninFinal is the same call ApplyQuestState makes on later
// entries.
void Village::PreUncurse() {
    Covered([this] {
        CompleteQuest(Q::呪いを解いてもらった);
        RemoveItem(I::呪われた剣);
        MoveYamishouninFinal();
        if (qh::Player* hero = Player())
            hero->ChangePosition(CharacterPosition::VILLAGE_REVIVAL);
    });
}

void Village::Uncurse() {
    StartCoroutine(UncurseRoutine());
}

// Two effects in a row, the second after 3 seconds. The last wait of 5 seconds only holds back
// whoever waits for the routine, so the dialogue resumes about 8 seconds after the start.
Routine Village::UncurseRoutine() {
    Show(_uncurseAnim_0, true);
    PlaySE(AUDIO::SE_EFFECT_UNCURSE_0);
    co_await Wait(3.f);
    Show(_uncurseAnim_1, true);
    PlaySE(AUDIO::SE_EFFECT_UNCURSE_1);
    co_await Wait(5.f);
}

void Village::GetSteelSword() {
    GetItem(I::鋼の剣);
    CompleteQuest(Q::はがねの剣を手に入れた);
}

void Village::GiveSteelOfSword() {
    CompleteQuest(Q::剣士にはがねの剣を渡した);
    RemoveItem(I::鋼の剣);
}

// ---- cats ---------------------------------------------------------------------------------------------

void Village::UseNekojarashiWhite() {
    // Each cat has its own quest flag, so the three can be won over in any order.
    ShowBalloon(_whiteCat, OnceEmotions::Type::Heart);
    CompleteQuest(Q::白ネコにねこじゃらしを使った);
}

void Village::UseNekojarashiBlack() {
    ShowBalloon(_blackCat, OnceEmotions::Type::Heart);
    CompleteQuest(Q::黒ネコにねこじゃらしを使った);
}

void Village::UseNekojarashiBrown() {
    ShowBalloon(_brownCat, OnceEmotions::Type::Heart);
    CompleteQuest(Q::茶ネコにねこじゃらしを使った);
}

// ---- the watcher ----------------------------------------------------------------------------------------

void Village::MeetTheKanshinin() {
    // Switched off before the fade starts, so the hero cannot set the meeting off a second time
    // while the screen is closing. The flag below keeps MoveYamishounin from switching it on again
    // at the next entry.
    Show(_meetKanshininEvent, false);
    CompleteQuest(Q::監視人と会った);
    Covered([this] {
        Show(_kanshinin, true);
        if (qh::Player* hero = Player()) {
            hero->ChangePosition({128, 620, 0});
            hero->ChangeAnimation("IdleUp");
        }
        // The watcher stops 105 units above the hero, beyond the bars of a view centred on the
        // hero: the camera looks at the two of them until the meeting is over.
        if (auto* camera = CameraController::Instance())
            camera->DestroyTargetInfo();
        ChangeCameraPosition(KANSHININ_VIEW);
        ShowImmediatelyEventMask();
        // The meeting goes on by itself from here: this operation is a plain one, so the dialogue
        // is not held, and the routine starts the next flowchart when the watcher has arrived.
        StartCoroutine(KanshininRoutine());
    });
}

Routine Village::KanshininRoutine() {
    co_await Wait(1.f);
    if (_kanshinin) {
        // Waits for the whole walk to y 725, then turns the watcher down towards the hero at y
        // 620. Without a watcher the walk is left out, but the flowchart below still starts, so
        // the event does not get stuck.
        co_await _kanshinin->MoveY(725, Character::Speed::SLOW);
        _kanshinin->ChangeAnimation(CharacterDirection::DOWN, Status::IDLE);
    }
    co_await Wait(1.f);
    FlowchartStart(EVENT_KANSHININ, true, true);
}

void Village::WarpKanshinin() {
    StartCoroutine(WarpRoutine());
}

Routine Village::WarpRoutine() {
    // The warp effect is moved onto the watcher before it is switched on, so it does not show
    // first at its old place. Half a second later the watcher is hidden while the effect covers
    // him.
    if (_warpAnim) {
        if (_kanshinin) {
            Vec3 at = _kanshinin->Position();
            _warpAnim->transform().SetPosition({at.x, at.y, 0});
        }
        _warpAnim->gameObject()->SetActive(true);
    }
    PlaySE(AUDIO::SE_EFFECT_FIRE_EXPLOSION);
    co_await Wait(0.5f);
    Show(_kanshinin, false);
}

// Ends the meeting behind the cover, so the camera's jump from the fixed view back to the hero is
// not seen.
void Village::EndMeetTheKanshinin() {
    Covered([this] {
        HideImmediatelyEventMask();
        FollowHeroAgain();
    });
}

void Village::FollowHeroAgain() {
    auto* camera = CameraController::Instance();
    qh::Player* hero = Player();
    // MeetTheKanshinin took the camera's target away. A camera that has one is already following
    // something and is left as it is.
    if (!camera || !hero || camera->Target())
        return;
    camera->StartTargetFollowing(hero->gameObject());
    Vec3 at = hero->Position();
    // Following alone is not relied on for the first view: the camera is put on the hero directly,
    // at z -10.
    camera->SetPositionInMap({at.x, at.y, -10}, gameObject()->scene());
}

// ---- story states -----------------------------------------------------------------------------------------

void Village::GoChapter1() {
    // Sets the village for the next part of the story: carpenter, fighter and first boy leave, and
    // one cart takes the other's place. MoveFighter may bring the fighter back later.
    Show(_carpenter, false);
    Show(_beforeDaisha, false);
    Show(_afterDaisha, true);
    Show(_fighter, false);
    // Place has its own null test, but the arguments here already call into the girl, so she must
    // be checked first. Passing her present facing and status back means only her position
    // changes.
    if (_kakurenboGirl2)
        Place(_kakurenboGirl2, {-405, 605, 0}, _kakurenboGirl2->Direction(),
              (int)_kakurenboGirl2->GetStatus());
    Show(_kakurenboBoy1, false);
}

void Village::MoveFighter() {
    // Shown first, then placed: switching on resets the animator, so the facing has to be set
    // afterwards.
    Show(_fighter, true);
    Place(_fighter, {182, 692, 0}, CharacterDirection::DOWN, (int)Status::WALK);
}

void Village::MoveYamishounin() {
    Show(_yamishouninShop, true);
    Show(_yamishounin, false);
    Place(_touzoku, {496, 856, 0}, CharacterDirection::UP, (int)Status::WALK);
    // The meeting happens once. Its trigger is shown only while the watcher has not been met,
    // which matters because this method runs again on each entry.
    if (!HasCompletedQuest(Q::監視人と会った))
        Show(_meetKanshininEvent, true);
}

void Village::MoveYamishouninFinal() {
    Show(_yamishouninShop, false);
    Show(_yamishounin, true);
    // Shown above before the animation is set, since switching on starts the animator over. Then
    // he and the thief are put close together, he facing right and the thief left, towards each
    // other.
    if (_yamishounin) {
        _yamishounin->ChangeAnimation(CharacterDirection::RIGHT, Status::WALK);
        _yamishounin->ChangePosition({-42, 515, 0});
    }
    Place(_touzoku, {-8.5f, 513, 0}, CharacterDirection::LEFT, (int)Status::WALK);
}

// ---- doors ----------------------------------------------------------------------------------------------

void Village::InPlayerHouseEvent() {
    // Each door passes its animator, the target scene and the hero's position there; the checks
    // and the switch itself are shared in InHouseEvent.
    InHouseEvent(_playerHouseDoorAnim, SceneName::PLAYER_HOUSE, CharacterPosition::PLAYER_HOUSE_EXIT);
}
void Village::InFighterHouseEvent() {
    InHouseEvent(_fighterHouseDoorAnim, SceneName::FIGHTER_HOUSE, CharacterPosition::FIGHTER_HOUSE_EXIT);
}
void Village::InOldPairHouseEvent() {
    InHouseEvent(_oldPairHouseDoorAnim, SceneName::OLD_PAIR_HOUSE, CharacterPosition::OLD_PAIR_HOUSE_EXIT);
}
void Village::InWitchHouseEvent() {
    InHouseEvent(_witchHouseDoorAnim, SceneName::WITCH_HOUSE, CharacterPosition::WITCH_HOUSE_EXIT);
}
void Village::InFamilyHouseEvent() {
    InHouseEvent(_familyHouseDoorAnim, SceneName::FAMILY_HOUSE, CharacterPosition::FAMILY_HOUSE_EXIT);
}
void Village::InCarpenterHouseEvent() {
    InHouseEvent(_carpenterHouseDoorAnim, SceneName::CARPENTER_HOUSE,
                 CharacterPosition::CARPENTER_HOUSE_EXIT);
}
void Village::InChiefHouseEvent() {
    InHouseEvent(_chiefHouseDoorAnim, SceneName::CHIEF_HOUSE_1F, CharacterPosition::CHIEF_HOUSE_EXIT);
}
void Village::InBrokenHouseEvent() {
    // This house has no door animator bound, so nullptr is passed, and it names the hero's
    // direction where the other houses use the default.
    InHouseEvent(nullptr, SceneName::BROKEN_HOUSE, CharacterPosition::BROKEN_HOUSE_EXIT,
                 CharacterDirection::DOWN);
}

void Village::OpenTheBrokenHouseDoor() {
    // Completed before the switch, so the door counts as open even if InHouseEvent returns early
    // because a fade is running.
    CompleteQuest(Q::壊れた家のドアを開けた);
    InBrokenHouseEvent();
}

void Village::InHouseEvent(Animator* door, const std::string& sceneName, Vec3 targetPos,
                           CharacterDirection direction) {
    auto* transition = TransitionManager::Instance();
    // One switch at a time: a second door touched behind the cover changes nothing.
    if (!transition || transition->IsFade())
        return;
    // Comes after the fade test, so a door touched during another switch does not swing open for
    // nothing.
    SetIsOpen(door, true);
    LeaveThroughWoodDoor(*transition, sceneName, targetPos, direction);
}

void RegisterVillageScene(SceneManager& scenes) {
    // Village::SCENE is also the scene name Bind looks its objects up under, so one constant
    // serves both.
    Stage::RegisterScene<Village>(scenes, Village::SCENE);
}

} // namespace qh
