/*
 * Runs the forest's events: dialogue operations lead to handlers that record flags and items, show
 * or hide bound objects, or start timed routines. Bind dresses the map and creates the mushroom
 * trick, then SetUp restores the visible state from the quest flags. Mushroom picks go to the
 * trick, which answers the fourth one through SuccessfulToTrick or FailureToTrick, and these start
 * the next dialogue block. Moving the hero to the pond happens behind a fade that the dialogue
 * waits for.
 */
#include "game/stage/Forest.h"

#include "engine/content/MapSceneContext.h"
#include "engine/core/GameObject.h"
#include "game/actors/Npc.h"
#include "game/actors/Player.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/core/TransitionManager.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/stage/ForestKinokoTrick.h"
#include "game/stage/MapDressing.h"
#include "game/stage/Smoke.h"

namespace qh {
namespace {

using Q = QuestName;
using I = ItemName;

// Silent when there is no audio manager, so callers need no test of their own.
void PlaySE(const char* name) {
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(name, 0);
}

} // namespace

const std::vector<std::string>& Forest::CopiedQuests() {
    static const std::vector<std::string> quests = {Q::オノを手に入れた, Q::ミミズを手に入れた,
                                                    Q::池のヌシを手に入れた};
    return quests;
}

// ---- set-up ---------------------------------------------------------------------------------------

void Forest::RegisterOperations() {
    // Entries must be void members without arguments. DeathProcess and TransitionToChurch are
    // inherited from Stage and fit the same table. TryFishing is left out because the dialogue has
    // to wait for it.
    const std::pair<const char*, void (Forest::*)()> plain[] = {
        {"剣士と話す", &Forest::剣士と話す},
        {"釣りポイントを調べる", &Forest::釣りポイントを調べる},
        {"切れそうな木を調べる", &Forest::切れそうな木を調べる},
        {"しかばねを調べる", &Forest::しかばねを調べる},
        {"フシギノコ北を調べる", &Forest::フシギノコ北を調べる},
        {"フシギノコ南を調べる", &Forest::フシギノコ南を調べる},
        {"フシギノコ東を調べる", &Forest::フシギノコ東を調べる},
        {"フシギノコ西を調べる", &Forest::フシギノコ西を調べる},
        {"入れ歯を調べる", &Forest::入れ歯を調べる},
        {"看板を調べる", &Forest::看板を調べる},
        {"GetIreba", &Forest::GetIreba},
        {"DestroyIreba", &Forest::DestroyIreba},
        {"CutWood", &Forest::CutWood},
        {"KinokoExplosion", &Forest::KinokoExplosion},
        {"GetKinoko", &Forest::GetKinoko},
        {"CheckupFishingPoint", &Forest::CheckupFishingPoint},
        {"PreFishingProcess", &Forest::PreFishingProcess},
        {"SucceedToFishing", &Forest::SucceedToFishing},
        {"GetFish", &Forest::GetFish},
        {"DeathProcess", &Forest::DeathProcess},
        {"TransitionToChurch", &Forest::TransitionToChurch},
    };
    // The capture copies the member pointer, since the table is a local array and is gone by the
    // time the dialogue calls the operation.
    for (auto& [name, fn] : plain)
        AddOperation(name, [this, fn = fn] { (this->*fn)(); });
    // The four picks are the trick's; the blocks call them by these names.
    const std::pair<const char*, void (ForestKinokoTrick::*)()> picks[] = {
        {"GetKinokoNorth", &ForestKinokoTrick::GetKinokoNorth},
        {"GetKinokoSouth", &ForestKinokoTrick::GetKinokoSouth},
        {"GetKinokoEast", &ForestKinokoTrick::GetKinokoEast},
        {"GetKinokoWest", &ForestKinokoTrick::GetKinokoWest},
        {"DestroyKinoko", &ForestKinokoTrick::DestroyKinoko},
    };
    for (auto& [name, fn] : picks)
        AddOperation(name, [this, fn = fn] {
            // Read at the call and not at registration, so the operations can be registered before
            // Bind has created the trick.
            if (_trick)
                (_trick->*fn)();
        });
    // Behind the cover: the dialogue goes on once the screen is uncovered again.
    AddRoutineOperation("TryFishing", [this] {
        // The order matters: TryFishing leaves the fade's handle in _cover, and WaitForCover then
        // waits on what it finds there.
        TryFishing();
        return WaitForCover();
    });
}

void Forest::Bind(MapSceneContext& ctx) {
    // Adds the Smoke and Npc components, so it must run before they are bound.
    MapDressing::Dress(ctx);
    const char* me = SCENE;
    ctx.Bind(_smoke, "Smoke", me);
    ctx.Bind(_ireba, "Ireba", me);
    ctx.Bind(_cutWood, "CutWood", me);
    ctx.Bind(_tsurizao, "Tsurizao", me);
    ctx.Bind(_badSmell, "BadSmell", me);
    ctx.Bind(_slash, "Slash", me);
    ctx.Bind(_waterSplashAnim, "WaterSplash", me);
    ctx.Bind(_fighter, "Fighter", me);
    // The trick is made in code, not in the map, so its objects are bound here on its behalf.
    // Without _forest it would count the picks but never report an answer.
    _trick = gameObject()->AddComponent<ForestKinokoTrick>();
    _trick->_forest = this;
    ctx.Bind(_trick->_kinokoNorth, "KinokoNorth", me);
    ctx.Bind(_trick->_kinokoSouth, "KinokoSouth", me);
    ctx.Bind(_trick->_kinokoEast, "KinokoEast", me);
    ctx.Bind(_trick->_kinokoWest, "KinokoWest", me);
    ctx.Bind(_trick->_trap, "Trap", me);
}

void Forest::SetUp() {
    ShowSmoke();
    SyncQuestVariables(CopiedQuests());
    ApplyQuestState();
}

void Forest::ShowSmoke() {
    if (!_smoke)
        return;
    _smoke->gameObject()->SetActive(true);
    _smoke->SetAlpha(1);
}

// Each flag is tested by itself and the changes only hide things, so running this again does no
// harm.
void Forest::ApplyQuestState() {
    if (HasCompletedQuest(Q::入れ歯を手に入れた))
        DestroyIreba();
    if (HasCompletedQuest(Q::木を切った))
        Show(_cutWood, false);
    // Hides the four mushrooms and leaves the trick's count and order alone.
    if (HasCompletedQuest(Q::フシギノコを手に入れた) && _trick)
        _trick->DestroyKinoko();
    // The fighter has gone back to the village once the cave's secret base is open.
    if (HasCompletedQuest(Q::ひみつきちの仕掛けをクリアした) && _fighter)
        _fighter->SetActive(false);
}

void Forest::Show(GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// ---- the false teeth, the tree -------------------------------------------------------------------

void Forest::GetIreba() {
    // Gives the item and the flag only. The teeth stay in view until DestroyIreba is called, or
    // until ApplyQuestState hides them on the next visit.
    GetItem(I::入れ歯, true);
    CompleteQuest(Q::入れ歯を手に入れた);
}

void Forest::DestroyIreba() {
    Show(_ireba, false);
}

void Forest::CutWood() {
    // Set before the one-second slash, so a routine cut short still leaves the tree cut on the
    // next visit.
    CompleteQuest(Q::木を切った);
    StartCoroutine(CutWoodRoutine());
}

Routine Forest::CutWoodRoutine() {
    Show(_slash, true);
    PlaySE(AUDIO::SE_EFFECT_SLASH);
    // The tree stays in place under the slash and vanishes when the second is over.
    co_await Wait(1.f);
    Show(_cutWood, false);
}

// ---- the mushrooms ---------------------------------------------------------------------------------

void Forest::SuccessfulToTrick() {
    FlowchartStart(GET_KINOKO, true, true);
}

void Forest::FailureToTrick() {
    FlowchartStart(FAILURE_KINOKO, false, true);
}

void Forest::GetKinoko() {
    GetItem(I::フシギノコ, true);
    CompleteQuest(Q::フシギノコを手に入れた);
}

void Forest::KinokoExplosion() {
    // Returns at once while the routine runs on. The routine starts the next dialogue block itself
    // when it is done.
    StartCoroutine(KinokoExplosionRoutine());
}

// The waits alone come to 2.25 + 0.5 + 3 = 5.75 seconds; Death and FallGrave add their own time
// before the last block starts.
Routine Forest::KinokoExplosionRoutine() {
    if (auto* audio = AudioManager::Instance())
        audio->StopBGM(1);
    if (_badSmell) {
        if (qh::Player* hero = Player()) {
            // The cloud is placed once, where the hero stands now, and does not follow him. With
            // no hero it appears where the map put it.
            Vec3 at = hero->Position();
            _badSmell->transform().SetPosition({at.x, at.y, 0});
        }
        _badSmell->SetActive(true);
    }
    PlaySE(AUDIO::SE_EFFECT_BAD_SMELL);
    co_await Wait(2.25f);
    // Held as a Handle because the routine pauses in Death, and the hero is tested again
    // afterwards before his object is passed on.
    Handle<qh::Player> hero(Player());
    co_await Death(hero.Get());
    co_await FallGrave(hero ? hero->gameObject() : nullptr);
    co_await Wait(0.5f);
    PlaySE(AUDIO::SE_SYSTEM_GAMEOVER);
    co_await Wait(3.f);
    FlowchartStart(DEATH, false, true);
}

// ---- fishing at the pond -----------------------------------------------------------------------------

// The pond is searched every time it is looked at; the shadow is news only the first time.
void Forest::CheckupFishingPoint() {
    if (!HasCompletedQuest(Q::森の釣りポイントを調べた))
        CompleteQuest(Q::森の釣りポイントを調べた);
}

void Forest::TryFishing() {
    // The move to the pond is handed over as a callback, so it happens while the screen is covered
    // and the jump is not seen.
    if (auto* transition = TransitionManager::Instance())
        _cover = transition->FadeAsync([this] { PreFishingProcess(); }, 0.75f, 0.5f);
}

Routine Forest::WaitForCover() {
    // A copy of its own, so a later try that replaces _cover does not change what this routine
    // waits for.
    RoutineHandle cover = _cover;
    co_await cover;
}

// Also registered by itself, in which case it runs with no fade around it.
void Forest::PreFishingProcess() {
    Show(_tsurizao, true);
    if (qh::Player* hero = Player()) {
        hero->ChangePosition(FISHING_POSITION);
        hero->ChangeAnimation("IdleRight");
    }
    ShowImmediatelyEventMask();
}

// Only the picture and the sound of the catch; the fish, the worm and the flag are changed in
// GetFish.
void Forest::SucceedToFishing() {
    PlaySE(AUDIO::SE_EFFECT_FISHING);
    Show(_waterSplashAnim, true);
    Show(_tsurizao, false);
}

void Forest::GetFish() {
    GetItem(I::池のヌシ, true);
    RemoveItem(I::ミミズ);
    CompleteQuest(Q::池のヌシを手に入れた);
}

} // namespace qh
