/*
 * Runs the puzzle of the witch's house, from the cauldron's ingredients to the two medicines.
 * Dialogue calls the methods by name; they complete quest flags, exchange items and switch map
 * objects on or off. The flags are the lasting state: SetUp reads them at each visit and uses the
 * same Change methods as the live sequences, so both end in the same picture. The longer effects
 * are routines, and they test a handle to the stage after their waits because the scene may be
 * gone by then.
 */
#include "game/stage/WitchHouse.h"

#include "engine/core/GameObject.h"
#include "game/actors/CharacterAnimation.h"
#include "game/actors/Npc.h"
#include "game/actors/OnceEmotions.h"
#include "game/actors/Player.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/stage/HouseScenes.h"

namespace qh {
namespace {

using Q = QuestName;
using I = ItemName;

// A null object is skipped. A map without one of the props loses that prop's change, and the rest
// of the sequence still runs.
void Show(GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// Without an audio manager the sound is left out and the caller goes on as usual.
void PlaySE(const char* name) {
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(name, 0);
}

} // namespace

void WitchHouse::RegisterOperations() {
    RegisterTalks();
    RegisterReactions();
}

void WitchHouse::RegisterTalks() {
    // The left side is the name a caller uses, the right side the method that answers. A talk
    // method missing from this table cannot be reached by name.
    const std::pair<const char*, void (WitchHouse::*)()> talks[] = {
        {"ニワトリと話す", &WitchHouse::ニワトリと話す}, {"魔法使いと話す", &WitchHouse::魔法使いと話す},
        {"薬品棚を調べる", &WitchHouse::薬品棚を調べる}, {"本棚を調べる", &WitchHouse::本棚を調べる},
        {"メモ1を調べる", &WitchHouse::メモ1を調べる},   {"メモ2を調べる", &WitchHouse::メモ2を調べる},
        {"メモ3を調べる", &WitchHouse::メモ3を調べる},   {"日記を調べる", &WitchHouse::日記を調べる},
        {"釜を調べる", &WitchHouse::釜を調べる},         {"薪を調べる", &WitchHouse::薪を調べる},
    };
    // The capture copies the member pointer out of the loop's binding. The table is local and gone
    // when this method returns, so a reference into it would dangle by the time the operation is
    // called.
    for (auto& [name, fn] : talks)
        AddOperation(name, [this, fn = fn] { (this->*fn)(); });
}

void WitchHouse::RegisterReactions() {
    // Operations that are finished when the call returns. Those with waits inside belong in the
    // second table, which hands the Routine back to the caller.
    const std::pair<const char*, void (WitchHouse::*)()> plain[] = {
        {"SawMemo1", &WitchHouse::SawMemo1},
        {"SawMemo2", &WitchHouse::SawMemo2},
        {"SawMemo3", &WitchHouse::SawMemo3},
        {"PutInWater", &WitchHouse::PutInWater},
        {"PutInKinoko", &WitchHouse::PutInKinoko},
        {"PutInWatermelon", &WitchHouse::PutInWatermelon},
        {"PutInFish", &WitchHouse::PutInFish},
        {"CheckTheCurrentMaterial", &WitchHouse::CheckTheCurrentMaterial},
        {"PutInAll", &WitchHouse::PutInAll},
        {"ChangeKamaInWater", &WitchHouse::ChangeKamaInWater},
        {"ChangeKamado", &WitchHouse::ChangeKamado},
        {"ChangeKamaInKusuri", &WitchHouse::ChangeKamaInKusuri},
        {"GetKusuri", &WitchHouse::GetKusuri},
        {"PreUseKusuriProcess", &WitchHouse::PreUseKusuriProcess},
        {"ChangeToWitch", &WitchHouse::ChangeToWitch},
        {"GetSuishou", &WitchHouse::GetSuishou},
        {"HeardAboutMaterialOfKazegusuri", &WitchHouse::HeardAboutMaterialOfKazegusuri},
        {"GetKazegusuri", &WitchHouse::GetKazegusuri},
    };
    for (auto& [name, fn] : plain)
        AddOperation(name, [this, fn = fn] { (this->*fn)(); });
    // The dialogue waits for these to end.
    const std::pair<const char*, Routine (WitchHouse::*)()> timed[] = {
        {"SetFire", &WitchHouse::SetFire},
        {"UseKusuri", &WitchHouse::UseKusuri},
        {"ChickenChange", &WitchHouse::ChickenChange},
        {"PreGetKazegusuri", &WitchHouse::PreGetKazegusuri},
    };
    for (auto& [name, fn] : timed)
        AddRoutineOperation(name, [this, fn = fn] { return (this->*fn)(); });
    using T = OnceEmotions::Type;
    AddBalloonOperations("Witch", _witch, {T::Hirameki, T::Find});
    AddJumpOperation("JumpChicken", _chicken, 2);
}

void WitchHouse::Bind(MapSceneContext& ctx) {
    // Stays ahead of the lookups, so that what it adds to the context is there when the names
    // below are bound.
    HouseScenes::BuildCast(ctx);
    const char* me = "WitchHouse";
    ctx.Bind(_emptyKama, "EmptyKama", me);
    ctx.Bind(_waterKama, "WaterKama", me);
    ctx.Bind(_kusuriKama, "KusuriKama", me);
    ctx.Bind(_normalKamado, "NormalKamado", me);
    ctx.Bind(_burningKamado, "BurningKamado", me);
    ctx.Bind(_kinoko, "KamaKinoko", me);
    ctx.Bind(_watermelon, "KamaWatermelon", me);
    ctx.Bind(_fish, "KamaFish", me);
    ctx.Bind(_chicken, "Chicken", me);
    ctx.Bind(_witch, "Witch", me);
    ctx.Bind(_fire, "Fire", me);
    ctx.Bind(_kamaAura, "KamaAura", me);
    ctx.Bind(_chickenAura, "ChickenAura", me);
    ctx.Bind(_chickenSmoke, "ChickenSmoke", me);
}

// The cauldron, the stove and who pecks about are rebuilt from the flags at every visit.
void WitchHouse::SetUp() {
    SyncQuestVariables({Q::キレイな水を手に入れた, Q::キレイな水を釜に入れた, Q::フシギノコを手に入れた,
                        Q::フシギノコを釜に入れた, Q::スイカを手に入れた, Q::スイカを釜に入れた,
                        Q::池のヌシを手に入れた, Q::池のヌシを釜に入れた, Q::全ての材料を釜に入れた,
                        Q::マッチを手に入れた, Q::薪に火をつけた, Q::怪しいクスリを手に入れた, Q::メモ1を見た,
                        Q::メモ2を見た, Q::メモ3を見た, Q::ニワトリに怪しいクスリを飲ませる,
                        Q::ふしぎな水晶を手に入れた, Q::カゼぐすりクエストを受けた, Q::カゼぐすりの材料を聞いた});
    // Not a quest flag but worked out from two of them, so SyncQuestVariables cannot copy it. It
    // is set once per visit; no method of this class completes the herb's or the apple's flag.
    StageFlowchart->SetBooleanVariable(HAVE_KUSURI_MATERIAL, HaveTheKusuriMaterial());
    SyncQuestVariables({Q::カゼぐすりを手に入れた});

    // The order matters from here on. Water and ingredients are shown first, and the lit fire then
    // hides them again through ChangeKamaInKusuri; the other way round, the ingredients would
    // appear on top of the finished medicine.
    if (HasCompletedQuest(Q::キレイな水を釜に入れた))
        ChangeKamaInWater();
    if (HasCompletedQuest(Q::フシギノコを釜に入れた))
        Show(_kinoko, true);
    if (HasCompletedQuest(Q::スイカを釜に入れた))
        Show(_watermelon, true);
    if (HasCompletedQuest(Q::池のヌシを釜に入れた))
        Show(_fish, true);
    // Completes the summary flag if the four ingredient flags are set but it is not yet.
    CheckTheCurrentMaterial();
    // Jumps straight to the end state of SetFire, without its flames, aura, sounds or waits.
    if (HasCompletedQuest(Q::薪に火をつけた)) {
        ChangeKamado();
        ChangeKamaInKusuri();
    }
    if (HasCompletedQuest(Q::ニワトリに怪しいクスリを飲ませる))
        ChangeToWitch();
}

// --- memos -------------------------------------------------------------------------------------

void WitchHouse::SawMemo1() {
    CompleteQuest(Q::メモ1を見た);
}
void WitchHouse::SawMemo2() {
    CompleteQuest(Q::メモ2を見た);
}
void WitchHouse::SawMemo3() {
    CompleteQuest(Q::メモ3を見た);
}

// --- the cauldron ------------------------------------------------------------------------------

void WitchHouse::PutInWater() {
    // Water changes the cauldron itself, while the other three ingredients are separate objects
    // shown with it.
    ChangeKamaInWater();
    CompleteQuest(Q::キレイな水を釜に入れた);
    // The bottle comes back empty: the medicine is drawn off into it later.
    GetItem(I::空きビン, false);
    RemoveItem(I::キレイな水);
    // The ingredients may go in in any order, so each of the four methods ends with this check. It
    // has to follow CompleteQuest, or the ingredient just added would not be counted.
    CheckTheCurrentMaterial();
}

void WitchHouse::PutInKinoko() {
    CompleteQuest(Q::フシギノコを釜に入れた);
    RemoveItem(I::フシギノコ);
    Show(_kinoko, true);
    CheckTheCurrentMaterial();
}

void WitchHouse::PutInWatermelon() {
    CompleteQuest(Q::スイカを釜に入れた);
    RemoveItem(I::スイカ);
    Show(_watermelon, true);
    CheckTheCurrentMaterial();
}

void WitchHouse::PutInFish() {
    CompleteQuest(Q::池のヌシを釜に入れた);
    RemoveItem(I::池のヌシ);
    Show(_fish, true);
    CheckTheCurrentMaterial();
}

// Checked after each ingredient and at every visit: the brew is complete once, not at each visit.
void WitchHouse::CheckTheCurrentMaterial() {
    if (HasCompletedQuest(Q::全ての材料を釜に入れた))
        return;
    // Leaves at the first ingredient that is missing. With water, mushroom and watermelon in but
    // no fish, the first three pass, the fourth returns, and PutInAll is not reached.
    for (const char* q : {Q::キレイな水を釜に入れた, Q::フシギノコを釜に入れた, Q::スイカを釜に入れた,
                          Q::池のヌシを釜に入れた})
        if (!HasCompletedQuest(q))
            return;
    PutInAll();
}

void WitchHouse::PutInAll() {
    CompleteQuest(Q::全ての材料を釜に入れた);
}

void WitchHouse::ChangeKamaInWater() {
    Show(_waterKama, true);
    Show(_emptyKama, false);
}

// --- the fire ----------------------------------------------------------------------------------

Routine WitchHouse::SetFire() {
    // The flag is set and the matches are taken before the first wait. If the scene ends during
    // the effect, the next visit finds the fire lit and the medicine ready.
    CompleteQuest(Q::薪に火をつけた);
    RemoveItem(I::マッチ);
    // Watches the stage across the waits. Each time the routine resumes, it asks the handle before
    // it uses a member.
    Handle<WitchHouse> self(this);
    Show(_fire, true);
    PlaySE(AUDIO::SE_EFFECT_FIRE);
    co_await Wait(0.5f);
    if (!self)
        co_return;
    // The stove changes 0.5 s after the flames appear, the aura follows at 2 s and the medicine at
    // 3.5 s.
    ChangeKamado();
    co_await Wait(1.5f);
    if (!self)
        co_return;
    Show(_kamaAura, true);
    PlaySE(AUDIO::SE_EFFECT_SCIENCE);
    co_await Wait(1.5f);
    if (self)
        ChangeKamaInKusuri();
}

void WitchHouse::ChangeKamado() {
    Show(_burningKamado, true);
    Show(_normalKamado, false);
}

void WitchHouse::ChangeKamaInKusuri() {
    // Hides both earlier cauldrons and whatever floats in them, so it gives the right picture
    // whichever of them was showing. It can be repeated without a different result.
    for (GameObject* inside : {_kinoko, _watermelon, _fish})
        Show(inside, false);
    Show(_kusuriKama, true);
    Show(_emptyKama, false);
    Show(_waterKama, false);
}

void WitchHouse::GetKusuri() {
    // Uses up the empty bottle that PutInWater handed back, so the bottle must not be lost between
    // the two steps.
    GetItem(I::怪しいクスリ);
    CompleteQuest(Q::怪しいクスリを手に入れた);
    RemoveItem(I::空きビン);
}

// --- the chicken -------------------------------------------------------------------------------

Routine WitchHouse::UseKusuri() {
    // Not a coroutine itself: it passes on the routine of FadedStep, and a caller that waits for
    // it waits for the whole fade.
    return FadedStep([this] { PreUseKusuriProcess(); });
}

void WitchHouse::PreUseKusuriProcess() {
    // The flag is set before ChickenChange plays. A hero who leaves in between finds the witch,
    // not the chicken, at the next visit.
    CompleteQuest(Q::ニワトリに怪しいクスリを飲ませる);
    RemoveItem(I::怪しいクスリ);
    PlacePlayer(USE_KUSURI_POSITION, CharacterAnimation::IDLE_LEFT);
    // The class name is qualified because the stage's own Player() hides it in this scope.
    if (qh::Player* hero = Player())
        hero->ChangeDirection(CharacterDirection::LEFT);
    ShowImmediatelyEventMask();
}

Routine WitchHouse::ChickenChange() {
    Handle<WitchHouse> self(this);
    ShowBalloon(_chicken, OnceEmotions::Type::Bikkuri);
    co_await Wait(2.f);
    if (!self)
        co_return;
    if (_chicken)
        _chicken->Jump(3, 0.3f);
    PlaySE(AUDIO::SE_EFFECT_CHICKEN);
    co_await Wait(2.5f);
    if (!self)
        co_return;
    Show(_chickenAura, true);
    PlaySE(AUDIO::SE_EFFECT_SCIENCE);
    co_await Wait(0.5f);
    if (!self)
        co_return;
    Show(_chickenSmoke, true);
    co_await Wait(1.f);
    if (!self)
        co_return;
    // The swap comes 6 s into the routine (2 + 2.5 + 0.5 + 1), one second after the smoke is
    // shown.
    ChangeToWitch();
    co_await Wait(3.f);
    if (!self)
        co_return;
    ShowBalloon(_witch, OnceEmotions::Type::Bikkuri);
    co_await Wait(1.75f);
    if (!self)
        co_return;
    if (_witch)
        _witch->Jump(2, 0.3f);
    co_await Wait(1.5f);
    if (self && _witch)
        _witch->ChangeAnimation(CharacterDirection::RIGHT, Character::Status::WALK);
}

void WitchHouse::ChangeToWitch() {
    // Used by SetUp as well as by ChickenChange, so it holds only the end result and no effects.
    if (_chicken)
        _chicken->SetActive(false);
    if (_witch)
        _witch->SetActive(true);
}

// --- the witch ---------------------------------------------------------------------------------

void WitchHouse::GetSuishou() {
    CompleteQuest(Q::ふしぎな水晶を手に入れた);
    GetItem(I::ふしぎな水晶);
}

void WitchHouse::HeardAboutMaterialOfKazegusuri() {
    CompleteQuest(Q::カゼぐすりの材料を聞いた);
}

bool WitchHouse::HaveTheKusuriMaterial() const {
    return HasCompletedQuest(Q::やくそうを手に入れた) && HasCompletedQuest(Q::りんごを手に入れた);
}

Routine WitchHouse::PreGetKazegusuri() {
    // The step is empty because the items change hands in GetKazegusuri, which is a separate
    // operation.
    return FadedStep({}, 0.75f, 1.5f);
}

void WitchHouse::GetKazegusuri() {
    CompleteQuest(Q::カゼぐすりを手に入れた);
    GetItem(I::カゼぐすり);
    RemoveItem(I::やくそう);
    RemoveItem(I::りんご);
}

} // namespace qh
