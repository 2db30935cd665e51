/*
 * Declares the stage of the village and the entry points that its zones and dialogue can call. A
 * talk or search method does one thing: it passes a text from the private constants to
 * FlowchartStart. The quest reactions and house entrances carry the consequences, and the steps
 * among them that run behind the screen cover share one handle, _cover, which LastCover() gives
 * out. The object pointers start as null and are filled by Bind, so code that uses them has to run
 * after it.
 */
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/actors/CharacterDirection.h"
#include "game/stage/Stage.h"

#include <string>
#include <vector>

namespace qh {

// Forward declarations are enough here, because the header holds these classes only as pointers or
// references. A source file that calls into them needs their own headers.
class Animator;
class GameObject;
class Npc;
class SceneManager;
class Smoke;

// The village, the hub of the story. Every visit rebuilds it from the quest flags: who stands
// where, which objects have changed. Its zones and dialogue call the operations below by name;
// the longer sequences (meeting the watcher, fishing, the curse and its removal, overhearing the
// thief, entering houses) run as routines of this object or behind the screen cover.
class Village : public Stage {
public:
    static constexpr const char* SCENE = "Village";
    // The dialogue's count of the children still hidden.
    static constexpr const char* KAKURENBO_COUNT = "かくれんぼ残り人数";
    // The flags copied into the dialogue at every start-up, in this order.
    static const std::vector<std::string>& CopiedQuests();

    // --- scene references (bound from the map) ------------------------------------------------
    Smoke* _smoke = nullptr;
    // Seven houses have a door animator here. The eighth entrance, the broken house, has none,
    // which is why InHouseEvent has to manage without a door as well.
    Animator* _playerHouseDoorAnim = nullptr;
    Animator* _fighterHouseDoorAnim = nullptr;
    Animator* _oldPairHouseDoorAnim = nullptr;
    Animator* _witchHouseDoorAnim = nullptr;
    Animator* _familyHouseDoorAnim = nullptr;
    Animator* _carpenterHouseDoorAnim = nullptr;
    Animator* _chiefHouseDoorAnim = nullptr;
    Animator* _waterSplashAnim = nullptr;
    Animator* _takarabako = nullptr;
    Animator* _warpAnim = nullptr;
    std::string _curseAnim = "Curse"; // effect sheet below Sprites/Effects, made at the hero
    GameObject* _uncurseAnim_0 = nullptr;
    GameObject* _uncurseAnim_1 = nullptr;
    // Plain pointers, so they do not show when an actor has been destroyed. Null means only that
    // nothing was bound; a routine that waits has to make sure the stage is still there before it
    // reads them again.
    Npc* _fishingMaster = nullptr;
    Npc* _danna = nullptr;
    Npc* _carpenter = nullptr;
    Npc* _fighter = nullptr;
    Npc* _kakurenboGirl1 = nullptr;
    Npc* _kakurenboGirl2 = nullptr;
    Npc* _kakurenboBoy1 = nullptr;
    Npc* _kakurenboSon = nullptr;
    Npc* _yamishouninShop = nullptr;
    Npc* _yamishounin = nullptr;
    Npc* _touzoku = nullptr;
    Npc* _kanshinin = nullptr;
    Npc* _lady_A = nullptr;
    Npc* _whiteCat = nullptr;
    Npc* _brownCat = nullptr;
    Npc* _blackCat = nullptr;
    Npc* _priest = nullptr;
    GameObject* _tsurizao = nullptr;
    GameObject* _watermelon = nullptr;
    GameObject* _beforeDaisha = nullptr;
    GameObject* _afterDaisha = nullptr;
    GameObject* _beforeAxKirikabu = nullptr;
    GameObject* _afterAxKirikabu = nullptr;
    GameObject* _hashigo = nullptr;
    GameObject* _hashigoWall = nullptr;
    GameObject* _meetKanshininEvent = nullptr;

    // --- talk and search ----------------------------------------------------------------------
    void 剣士と話す() { FlowchartStart(TALK_FIGHTER); }
    // The method and the block it starts are tied together by the constant alone. Renaming the
    // method leaves the block as it is, while changing the constant's text makes the method ask
    // for another block.
    void 門番_左と話す() { FlowchartStart(TALK_LEFT_SOLDIER); }
    void 門番_右と話す() { FlowchartStart(TALK_RIGHT_SOLDIER); }
    void つり名人と話す() { FlowchartStart(TALK_FISHING_MASTER); }
    void 大工と話す() { FlowchartStart(TALK_CARPENTER); }
    void 神父と話す() { FlowchartStart(TALK_PRIEST); }
    void シスターと話す() { FlowchartStart(TALK_SISTER); }
    void 闇商人と話す() { FlowchartStart(TALK_YAMISHOUNIN); }
    void かくれんぼ中の息子と話す() { FlowchartStart(TALK_SON); }
    void かくれんぼ中の男の子1と話す() { FlowchartStart(TALK_BOY_1); }
    void かくれんぼ中の女の子1と話す() { FlowchartStart(TALK_GIRL_1); }
    void かくれんぼ中の女の子2と話す() { FlowchartStart(TALK_GIRL_2); }
    void 旦那さんと話す() { FlowchartStart(TALK_MAN_A); }
    // The method name has no underscore but the block text does: 女性Aと話す starts "女性_A". Building
    // one name from the other would miss the block.
    void 女性Aと話す() { FlowchartStart(TALK_LADY_A); }
    void 白ネコと話す() { FlowchartStart(TALK_CAT_WHITE); }
    void 茶ネコと話す() { FlowchartStart(TALK_CAT_BROWN); }
    void 黒ネコと話す() { FlowchartStart(TALK_CAT_BLACK); }
    void 盗賊と話す() { FlowchartStart(TALK_THIEF); }
    void 開かないドアを調べる() { FlowchartStart(CHECKUP_CLOSED_DOOR); }
    void 剣士の宿のドアを調べる() { FlowchartStart(CHECKUP_FIGHTER_HOUSE_DOOR); }
    void 小さい看板を調べる() { FlowchartStart(CHECKUP_SMALL_BOARD); }
    void 普通の看板を調べる() { FlowchartStart(CHECKUP_MIDDLE_BOARD); }
    void 畑を調べる() { FlowchartStart(CHECKUP_HATAKE); }
    void つりポイントを調べる() { FlowchartStart(CHECKUP_FISHING_POINT); }
    void スイカを調べる() { FlowchartStart(CHECKUP_WATERMELON); }
    void りんごの木を調べる() { FlowchartStart(CHECKUP_APPLE_WOOD); }
    void オノの刺さった切り株を調べる() { FlowchartStart(CHECKUP_AX_KIRIKABU); }
    void ポストを調べる() { FlowchartStart(CHECKUP_POST); }
    void 壊れたポストを調べる() { FlowchartStart(CHECKUP_BROKEN_POST); }
    void 井戸を調べる() { FlowchartStart(CHECKUP_IDO); }
    void 魔法使いの家の横のつぼを調べる() { FlowchartStart(CHECKUP_WITCH_HOUSE_SIDE_TSUBO); }
    void 壊れた家のドアを調べる() { FlowchartStart(CHECKUP_BROKEN_HOUSE_FRONT_DOOR); }
    void 壊れた家の裏口を調べる() { FlowchartStart(CHECKUP_BROKEN_HOUSE_BACK_DOOR); }
    void 壊れた木箱を調べる() { FlowchartStart(CHECKUP_BROKEN_KIBAKO); }
    void 壊れたタルを調べる() { FlowchartStart(CHECKUP_BROKEN_TARU); }
    void ハシゴ壁を調べる() { FlowchartStart(CHECKUP_HASHIGO_WALL); }
    void 宝箱を調べる() { FlowchartStart(CHECKUP_TAKARABAKO); }

    // --- quest and item reactions --------------------------------------------------------------
    void CompleteTalkFishingMaster();
    void ListenFishingMethod();
    // One of the steps that run under the cover. The method returns nothing, so a caller that has
    // to go on after the cover takes LastCover() once this call has returned.
    void TryFishing();
    void PreFishingProcess();
    void SucceedToFishing();
    void GetFish();
    void HeardAboutTheMimizu();
    void GetMimizu();
    void GetWatermelon();
    void DestroyWatermelon();
    void GetApple();
    void GetAx();
    void ChangeAxKirikabu();
    void GetAkibin();
    void GetMatch();
    void GetWater();
    void GetGoldStatue();
    void OpenTakarabako();
    void GiveGoldStatue();
    void GoBackMan_A();
    void ReceiveKakurenboQuest();
    // Also starts a covered step and so replaces the handle that LastCover() returns. A caller
    // that still needs the cover of an earlier step has to take its copy before this call.
    void FindKakurenboGirl1();
    void FindKakurenboGirl2();
    void CompleteKakurenboQuest();
    void CompleteCarpenterSmogTalk();
    void HeardTheHashigoInfo();
    void UseHashigo();
    void CompletePriestSmogTalk();
    void HeardTouzokuAndYamishouninTalk();
    void GetCurseOfSword();
    void Cursed();
    void PreUncurse();
    void Uncurse();
    void GetSteelSword();
    void GiveSteelOfSword();
    void UseNekojarashiWhite();
    void UseNekojarashiBlack();
    void UseNekojarashiBrown();
    void MeetTheKanshinin();
    void WarpKanshinin();
    void EndMeetTheKanshinin();
    void OpenTheBrokenHouseDoor();
    void GoChapter1();
    void MoveFighter();
    void MoveYamishounin();
    void MoveYamishouninFinal();

    // --- house doors ---------------------------------------------------------------------------
    void InPlayerHouseEvent();
    void InFighterHouseEvent();
    void InOldPairHouseEvent();
    void InWitchHouseEvent();
    void InFamilyHouseEvent();
    void InCarpenterHouseEvent();
    void InChiefHouseEvent();
    // The entrance without a door animator; it goes through InHouseEvent like the houses that have
    // one.
    void InBrokenHouseEvent();

    // The cover of the last covered step started here (TryFishing, FindKakurenboGirl1, ...);
    // the dialogue waits on it.
    RoutineHandle LastCover() const { return _cover; }

protected:
    void RegisterOperations() override;
    // Gives the pointers above their objects. A new scene reference needs a binding here as well
    // as a field, or it stays null for the whole visit.
    void Bind(MapSceneContext& ctx) override;
    // Puts the village into the state that the quest flags describe, which means showing, hiding
    // and placing bound objects. It therefore depends on Bind having run.
    void SetUp() override;

private:
    // The prefixes CHECKUP_ and TALK_ only group the constants for the reader. Both kinds go to
    // the same FlowchartStart, so the texts must differ across the groups too: two equal texts
    // would start the same block.
    static constexpr const char* CHECKUP_CLOSED_DOOR = "宿の開かないドア";
    static constexpr const char* CHECKUP_FIGHTER_HOUSE_DOOR = "剣士の宿のドア";
    static constexpr const char* CHECKUP_SMALL_BOARD = "小さい看板";
    static constexpr const char* CHECKUP_MIDDLE_BOARD = "普通の看板";
    static constexpr const char* CHECKUP_HATAKE = "畑";
    static constexpr const char* CHECKUP_WATERMELON = "スイカ";
    static constexpr const char* CHECKUP_APPLE_WOOD = "りんごの木";
    static constexpr const char* CHECKUP_FISHING_POINT = "つりポイント";
    static constexpr const char* CHECKUP_AX_KIRIKABU = "オノの刺さった切り株";
    static constexpr const char* CHECKUP_IDO = "井戸";
    static constexpr const char* CHECKUP_POST = "ポスト";
    static constexpr const char* CHECKUP_BROKEN_POST = "壊れたポスト";
    static constexpr const char* CHECKUP_BROKEN_HOUSE_FRONT_DOOR = "壊れた家のドア";
    static constexpr const char* CHECKUP_BROKEN_HOUSE_BACK_DOOR = "壊れた家の裏口";
    static constexpr const char* CHECKUP_BROKEN_KIBAKO = "壊れた木箱";
    static constexpr const char* CHECKUP_BROKEN_TARU = "壊れたタル";
    static constexpr const char* CHECKUP_WITCH_HOUSE_SIDE_TSUBO = "魔法使いの家の横のつぼ";
    static constexpr const char* CHECKUP_HASHIGO_WALL = "ハシゴ壁";
    static constexpr const char* CHECKUP_TAKARABAKO = "宝箱";
    static constexpr const char* TALK_FIGHTER = "剣士";
    static constexpr const char* TALK_LEFT_SOLDIER = "門番_左";
    static constexpr const char* TALK_RIGHT_SOLDIER = "門番_右";
    static constexpr const char* TALK_CARPENTER = "大工";
    static constexpr const char* TALK_FISHING_MASTER = "つり名人";
    static constexpr const char* TALK_PRIEST = "神父";
    static constexpr const char* TALK_SISTER = "シスター";
    static constexpr const char* TALK_YAMISHOUNIN = "闇商人";
    static constexpr const char* TALK_SON = "かくれんぼ中の息子";
    static constexpr const char* TALK_GIRL_1 = "かくれんぼ中の女の子1";
    static constexpr const char* TALK_GIRL_2 = "かくれんぼ中の女の子2";
    static constexpr const char* TALK_BOY_1 = "かくれんぼ中の男の子1";
    static constexpr const char* TALK_MAN_A = "旦那さん";
    // Written with an underscore, unlike the method that uses it. The text is the key, so it has
    // to stay exactly as the dialogue spells it.
    static constexpr const char* TALK_LADY_A = "女性_A";
    static constexpr const char* TALK_CAT_WHITE = "白ネコ";
    static constexpr const char* TALK_CAT_BROWN = "茶ネコ";
    static constexpr const char* TALK_CAT_BLACK = "黒ネコ";
    static constexpr const char* TALK_THIEF = "盗賊";
    // The one block name here that has no talk or search method of its own.
    static constexpr const char* EVENT_KANSHININ = "監視人";
    // Where the camera looks while the watcher speaks: between the hero and him.
    static constexpr Vec3 KANSHININ_VIEW{128, 672, 0};

    // Start-up: the fog, the dialogue's copies of the flags, the scene by the flags.
    void ShowSmoke();
    // Has to cope with any stage of the story, since the hero can come back at different points of
    // it. A reaction that changes the scene for good needs its counterpart here, or the change is
    // lost at the next visit.
    void ApplyQuestState();

    // Covered steps and their parts.
    void GoBackManProcess();
    void MoveKakurenboGirl1();
    void MoveKakurenboGirl2();
    void FindKakurenboChild();
    void ChangeHashigoObject();
    // Takes the step by value, so the callable lives on when the caller has returned. What it
    // captures by pointer or reference must still exist when the step runs.
    void Covered(std::function<void()> step);
    Routine WaitForCover();

    // Timed sequences.
    Routine KanshininRoutine();
    void FollowHeroAgain();
    // A routine that is a member function keeps only the this pointer in its frame and does not
    // keep the stage alive. After each wait it has to make sure the stage still exists before
    // touching a member.
    Routine WarpRoutine();
    Routine CurseRoutine();
    Routine UncurseRoutine();

    // Entering a house from its door (or the broken house without one).
    void InHouseEvent(Animator* door, const std::string& sceneName, Vec3 targetPos,
                      CharacterDirection direction = CharacterDirection::UP);
    // Static, so it works from its arguments alone and leaves the stage's fields untouched. The
    // position, the direction and the status are given together, so a caller has to decide all
    // three.
    static void Place(Npc* npc, Vec3 position, CharacterDirection direction, int status);
    // The pointer's declared type picks the overload. A bare nullptr fits both and does not
    // compile, so pass a typed pointer.
    static void Show(Npc* npc, bool shown);
    static void Show(GameObject* object, bool shown);

    // Holds one cover at a time: starting another covered step overwrites it, and the earlier step
    // can no longer be waited for through LastCover().
    RoutineHandle _cover;
};

// Makes the scene "Village" loadable by name.
void RegisterVillageScene(SceneManager& scenes);

} // namespace qh
