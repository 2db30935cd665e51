/*
 * Stages the final battle as scripted coroutines: the bars merely show damage, and the outcome
 * follows from the route DecidePhase picks from the completed quests. Bind builds the cast,
 * effects and bars and fills the handles; StartUp picks the route and starts the approach, which
 * ends in a dialogue block. The dialogue calls operations such as BattleStart and the later phases
 * by name, and a phase plays its blows and starts a block, so control passes to and fro. The
 * losing routes end in HeroDeath, the winning one in the transition to the ending.
 */
#include "game/story/LostForestFinal.h"

#include "engine/content/MapError.h"
#include "engine/content/MapObject.h"
#include "engine/content/MapSceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UILayout.h"
#include "game/actors/AfterImage.h"
#include "game/actors/AnimationCallback.h"
#include "game/actors/CameraController.h"
#include "game/actors/CharacterBuilder.h"
#include "game/actors/HpSlider.h"
#include "game/actors/Npc.h"
#include "game/actors/OnceEmotions.h"
#include "game/actors/Player.h"
#include "game/ads/AdMobManager.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/events/CharacterPosition.h"
#include "game/events/EventManager.h"
#include "game/save/QuestName.h"
#include "game/stage/HouseScenes.h"
#include "game/stage/Smoke.h"
#include "game/stage/SunLight.h"

namespace qh {
namespace {

using Dir = CharacterDirection;
using Emotion = OnceEmotions::Type;
using Speed = Character::Speed;
using Q = QuestName;

// The battle's places along the way (the wolf stands near x = 0).
constexpr float APPROACH_STOP_Y = 0;
// The hero first comes up to 150, then backs off to 100 while the wolf goes to 200. That leaves
// 100 between them, and a lunge of 50 covers half of it.
constexpr float HERO_FACING_WOLF_Y = 150;
constexpr float WOLF_BATTLE_Y = 200;
constexpr float HERO_BATTLE_Y = 100;
// The swordsman enters below the clearing on the left and runs up to y = 162, about level with the
// wolf. After his dodge he comes back on the right at y = 115 and rises by 50 to 165, so changing
// one of these places means checking the relative moves that follow it.
constexpr Vec3 FIGHTER_ARRIVAL{-70, -110, 0};
constexpr float FIGHTER_STAND_Y = 162;
constexpr Vec3 FIGHTER_REAPPEARS{75, 115, 0};
constexpr float LEAVING_Y = -250;

// A blow made by Strike takes 0.35 + 0.3 + 0.5 + 1 = 2.15 seconds in all.
constexpr float LUNGE_DURATION = 0.35f;
constexpr float HOP_DURATION = 0.3f;
constexpr float HIT_WAIT = 0.5f;
constexpr float STEP_BACK_DURATION = 1.f;

// An effect object of the map: its one-shot clip hides the object at its end, so that activating
// the object again replays it.
void DressEffect(MapSceneContext& ctx, GameObject* go, const MapObject& data) {
    // The map object names its sheet in the "effect" property, which is appended to the common
    // effects path.
    std::string path = std::string(CharacterBuilder::EFFECT_SHEETS) + data.props().GetString("effect");
    auto sheet = SpriteSheet::Load(path);
    // The sheet's default state is the clip that plays. A missing sheet, a missing clip and a
    // looping clip are all refused, because the object is hidden by an event at the clip's end.
    const AnimationClip* clip = sheet ? sheet->Find(sheet->defaultState) : nullptr;
    if (!clip || clip->loop)
        throw MapError(ctx.mapPath(), "effect '" + go->name() + "' needs a one-shot sheet, not '" + path + "'");
    go->AddComponent<SpriteRenderer>()->SetSortingLayer("Effect");
    auto* anim = go->AddComponent<Animator>();
    anim->SetSheet(sheet);
    // The event sits at the frame count, one past the last index: a clip of six frames has indices
    // 0 to 5 and the event at 6, so the last frame is still shown.
    anim->AddEvent(clip->name, (int)clip->frames.size(), "Invisible");
    go->AddComponent<AnimationCallback>();
    // Hidden from the start; PlayEffect activates it when a blow lands.
    go->SetActive(false);
}

// The haze and the light are no pictures of the map: they cover whatever the camera shows.
void DressOverlays(MapSceneContext& ctx) {
    // An object is dressed by its properties, and "effect" is tested first, so one that has both
    // "effect" and "overlay" becomes an effect. Objects without map data or without a known
    // overlay are left alone.
    for (GameObject* go : ctx.ObjectsInLayer("Effects")) {
        auto* data = go->GetComponent<MapObject>();
        if (!data)
            continue;
        const MapProperties& p = data->props();
        if (p.Has("effect"))
            DressEffect(ctx, go, *data);
        else if (p.GetString("overlay") == "Fog") {
            // The visible haze is a child object, and the Smoke component on the parent is given a
            // reference to it. The parent is switched off here and stays so until StartUp shows
            // it.
            auto* layer = ctx.scene().CreateObject("Fog", go)->AddComponent<Smoke::Layer>();
            layer->material = Smoke::SharedMaterial(p.GetString("sheet", Smoke::DEFAULT_TEXTURE));
            go->AddComponent<Smoke>()->_smoke = layer->gameObject();
            go->SetActive(false);
        } else if (p.GetString("overlay") == "SunLight") {
            // Unlike the fog, the light's object is not deactivated here. ShowSunLight later fades
            // it in.
            go->AddComponent<SunLight::Glow>()->material =
                OverlayMaterial::Shared(p.GetString("sheet", SunLight::DEFAULT_TEXTURE));
            go->AddComponent<SunLight>();
        }
    }
}

// The three bars are interface, drawn over the clearing from a layout of their own; each
// carries its name into the trace.
void BuildHpBars(MapSceneContext& ctx) {
    // A map without the "hpBars" property gets no bars and no error from this function.
    std::string layout = ctx.map().properties.GetString("hpBars");
    if (layout.empty())
        return;
    auto built = UILayout::Load(layout, ctx.scene(), ctx.root());
    // A layout that loads but reports errors is refused as well, so a half-built set of bars does
    // not reach the battle.
    if (!built || !built->errors().empty())
        throw MapError(ctx.mapPath(), "the HP bars' layout '" + layout + "' does not build");
    // The first names must match both the layout's objects and the names Bind looks up; the second
    // ones go into the trace.
    const std::pair<const char*, const char*> bars[] = {
        {"HeroHpSlider", "hero"}, {"WolfHpSlider", "wolf"}, {"FighterHpSlider", "fighter"}};
    for (auto& [name, who] : bars) {
        GameObject* bar = built->Find(std::string("HpBars/") + name);
        if (!bar)
            throw MapError(ctx.mapPath(), std::string("the HP bars' layout has no ") + name);
        bar->AddComponent<HpSlider>()->traceName = who;
    }
}

} // namespace

// ---- set-up ---------------------------------------------------------------------------------------

void LostForestFinal::RegisterOperations() {
    // The strings are what the dialogue's blocks call. The methods in the table must take nothing
    // and return nothing, which is why the phases written as coroutines have plain starters
    // further down.
    const std::pair<const char*, void (LostForestFinal::*)()> plain[] = {
        {"BattleStart", &LostForestFinal::BattleStart},
        {"WorstPhase_0", &LostForestFinal::WorstPhase_0},
        {"BadPhase_0", &LostForestFinal::BadPhase_0},
        {"BadPhase_1", &LostForestFinal::BadPhase_1},
        {"BadPhase_2", &LostForestFinal::BadPhase_2},
        {"CursePhase_0", &LostForestFinal::CursePhase_0},
        {"CursePhase_1", &LostForestFinal::CursePhase_1},
        {"CursePhase_2", &LostForestFinal::CursePhase_2},
        {"TruePhase_0", &LostForestFinal::TruePhase_0},
        {"TruePhase_1", &LostForestFinal::TruePhase_1},
        {"TruePhase_2", &LostForestFinal::TruePhase_2},
        {"TruePhase_3", &LostForestFinal::TruePhase_3},
        {"TruePhase_4", &LostForestFinal::TruePhase_4},
        {"TruePhase_5", &LostForestFinal::TruePhase_5},
        {"TruePhase_6", &LostForestFinal::TruePhase_6},
        {"TruePhase_7", &LostForestFinal::TruePhase_7},
        {"HideSmoke", &LostForestFinal::HideSmoke},
        {"ShowSunLight", &LostForestFinal::ShowSunLight},
        {"ShowWolfEmotionFind", &LostForestFinal::ShowWolfEmotionFind},
        {"ShowWolfEmotionAnger", &LostForestFinal::ShowWolfEmotionAnger},
        {"ShowFighterEmotionFind", &LostForestFinal::ShowFighterEmotionFind},
        {"ShowFighterEmotionBikkuri", &LostForestFinal::ShowFighterEmotionBikkuri},
        {"ShowFighterEmotionDots", &LostForestFinal::ShowFighterEmotionDots},
        {"ShowHeroEmotionFind", &LostForestFinal::ShowHeroEmotionFind},
        {"DeathProcess", &LostForestFinal::DeathProcess},
        {"TransitionToChurch", &LostForestFinal::TransitionToChurch},
    };
    // The method pointer is copied into the lambda, because the table is local and gone by the
    // time an operation is called.
    for (auto& [name, fn] : plain)
        AddOperation(name, [this, fn = fn] { (this->*fn)(); });
}

// The order matters: the cast, the effects, the overlays and the bars must exist with their
// components before the handles below are bound to them.
void LostForestFinal::Bind(MapSceneContext& ctx) {
    HouseScenes::BuildCast(ctx);
    DressOverlays(ctx);
    BuildHpBars(ctx);
    const char* me = SceneName::LOST_FOREST_FINAL;
    // The after-image is added in code rather than bound from the map. Without a swordsman its
    // handle stays empty, and TruePhase_4Routine tests for that.
    if (GameObject* fighter = ctx.FindObject("Fighter"))
        _fighterAfterImage.Reset(fighter->AddComponent<AfterImage>());
    ctx.Bind(_hero, "HeroNpc", me);
    ctx.Bind(_fighter, "Fighter", me);
    ctx.Bind(_wolf, "Wolf", me);
    ctx.Bind(_heroHpSlider, "HeroHpSlider", me);
    ctx.Bind(_fighterHpSlider, "FighterHpSlider", me);
    ctx.Bind(_wolfHpSlider, "WolfHpSlider", me);
    ctx.Bind(_heroAttack_0, "HeroAttack_0", me);
    ctx.Bind(_fighterAttack_0, "FighterAttack_0", me);
    ctx.Bind(_fighterAttack_1, "FighterAttack_1", me);
    ctx.Bind(_fighterAttack_2, "FighterAttack_2", me);
    ctx.Bind(_specialAttack, "SpecialAttack", me);
    ctx.Bind(_wolfAttack_0, "WolfAttack_0", me);
    ctx.Bind(_wolfAttack_1, "WolfAttack_1", me);
    ctx.Bind(_wolfAttack_2, "WolfAttack_2", me);
    ctx.Bind(_smoke, "Smoke", me);
    ctx.Bind(_sunLight, "SunLight", me);
}

// The order of the tests ranks the routes. Not having told the chief outweighs everything else,
// and an unlifted curse outweighs the sword given to the swordsman: told, cursed sword worn, curse
// not lifted and steel sword given still yields CURSE. Once the curse is lifted the same save
// yields TRUE, and without the steel sword BAD.
LostForestFinal::Phase LostForestFinal::DecidePhase() const {
    if (!HasCompletedQuest(Q::森の魔物の話を村長に話した))
        return Phase::WORST;
    if (HasCompletedQuest(Q::呪われた剣を装備した) && !HasCompletedQuest(Q::呪いを解いてもらった))
        return Phase::CURSE;
    if (HasCompletedQuest(Q::剣士にはがねの剣を渡した))
        return Phase::TRUE;
    return Phase::BAD;
}

// Nothing of the scene may be touched after a wait until self has been tested, as the stage can be
// destroyed while this coroutine is suspended.
Routine LostForestFinal::StartUp() {
    Handle<LostForestFinal> self(this);
    co_await WaitDebugModePreparation();
    co_await Initialize();
    if (!self)
        co_return;
    // The scripted hero plays the whole scene; the player's own figure, handed over off-stage,
    // would only stand in his way when a development start leaves it in the clearing.
    if (qh::Player* player = Player())
        player->gameObject()->SetActive(false);
    // DressOverlays left the haze inactive. It is shown at full strength before the screen
    // uncovers, so the clearing is first seen through it.
    if (Smoke* smoke = _smoke.Get()) {
        smoke->gameObject()->SetActive(true);
        smoke->SetAlpha(1);
    }
    // The route is fixed once, ahead of the approach, and BattleStartRoutine reads it later.
    // Quests completed during the talk would not change it.
    _phase = DecidePhase();
    Trace::Event("battle_route", {{"phase", (int)_phase}});
    // Nothing may stand over the ending's sky: the banner goes before the clearing is seen.
    if (_phase == Phase::TRUE)
        if (auto* ads = AdMobManager::Instance())
            ads->DestroyBanner();
    co_await FadeOut(0.75f);
    if (!self)
        co_return;
    StartCoroutine(EventStart());
}

// ---- small steps ----------------------------------------------------------------------------------

void LostForestFinal::StartBlock(const char* block) {
    FlowchartStart(block, false, true);
}

// The offset is relative to where the figure stands when the tween starts. Nothing is awaited
// here, so a caller has to wait for the duration itself before it relies on the new place.
void LostForestFinal::MoveBy(Npc* who, Vec3 by, float duration, Ease ease) {
    if (who)
        Tweens::Move(who->transform(), by, duration)->SetRelative().SetEase(ease);
}

// Takes a target place, not an offset, so the figure ends at x wherever the earlier relative moves
// have left it.
void LostForestFinal::MoveToX(Npc* who, float x, float duration) {
    if (who)
        Tweens::MoveX(who->transform(), x, duration)->SetEase(Ease::Linear);
}

// During the battle the figures stand with walking set, which keeps the walk animation running on
// the spot; idle is used before and after the fight.
void LostForestFinal::Face(Npc* who, CharacterDirection direction, bool walking) {
    if (who)
        who->ChangeAnimation(direction, walking ? Character::Status::WALK : Character::Status::IDLE);
}

// Both the figure and its balloons may be missing, and then nothing is shown.
void LostForestFinal::Emote(Npc* who, OnceEmotions::Type type) {
    if (who)
        if (OnceEmotions* balloons = who->OnceEmotions())
            balloons->Show(type);
}

// The place is taken once, at the moment of the call, so the effect stays where the blow landed
// even if the target moves away. TruePhase_4Routine relies on this for the dodge.
void LostForestFinal::PlayEffect(GameObject* effect, Npc* at) {
    if (!effect || !at)
        return;
    effect->transform().SetPosition(at->Position());
    // Still showing from a hit a moment ago: start it over.
    if (effect->activeSelf())
        effect->SetActive(false);
    effect->SetActive(true);
}

void LostForestFinal::PlaySE(const std::string& name) {
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(name, 0);
}

void LostForestFinal::Decrease(HpSlider* bar, float damage) {
    if (bar)
        bar->Decrease(damage);
}

// ---- the approach and the opening of the battle ---------------------------------------------------

Routine LostForestFinal::EventStart() {
    // The handles are fetched anew after the waits instead of being kept as pointers, since a
    // figure may have gone in between. A missing figure skips its own step and the sequence runs
    // on to the talk.
    if (Npc* hero = _hero.Get())
        co_await hero->MoveY(APPROACH_STOP_Y, Speed::NORMAL);
    Face(_hero.Get(), Dir::UP, false);
    co_await Wait(1);
    Emote(_hero.Get(), Emotion::Question);
    co_await Wait(2.5f);
    if (Npc* hero = _hero.Get()) {
        // The camera starts to follow here, after the hero's first stop, so it moves along with
        // his slow walk from y = 0 to 150.
        if (auto* camera = CameraController::Instance())
            camera->StartTargetFollowing(hero->gameObject());
        co_await hero->MoveY(HERO_FACING_WOLF_Y, Speed::SLOW);
    }
    Face(_hero.Get(), Dir::UP, false);
    co_await Wait(1);
    Emote(_wolf.Get(), Emotion::Bikkuri);
    co_await Wait(2.5f);
    Face(_wolf.Get(), Dir::LEFT, false);
    co_await Wait(0.25f);
    Face(_wolf.Get(), Dir::DOWN, false);
    co_await Wait(1.5f);
    // The approach ends here. The battle does not start until BattleStart is called as an
    // operation.
    StartBlock(TALK_WOLF_0);
}

void LostForestFinal::BattleStart() {
    StartCoroutine(BattleStartRoutine());
}

// The wolf's walk is started without being awaited while the hero's is awaited, so both take their
// places at the same time and the hero's arrival sets the pace.
Routine LostForestFinal::BattleStartRoutine() {
    if (auto* audio = AudioManager::Instance())
        audio->PlayBGM(AUDIO::BGM_BOSSBATTLE);
    co_await Wait(1);
    if (Npc* wolf = _wolf.Get())
        StartCoroutine(wolf->MoveY(WOLF_BATTLE_Y, Speed::SLOW));
    // He moves down from 150 to 100 but keeps the "WalkUp" animation, so he backs away with his
    // face to the wolf.
    if (Npc* hero = _hero.Get())
        co_await hero->FixedDirectionMoveY(HERO_BATTLE_Y, "WalkUp", Speed::SLOW);
    co_await Wait(0.5f);
    // The bars of the first two fighters get their full values here, before a blow can decrease
    // them. The swordsman's bar waits for TruePhase_3Routine.
    if (HpSlider* bar = _heroHpSlider.Get())
        bar->Show(true, HERO_MAX_HP);
    if (HpSlider* bar = _wolfHpSlider.Get())
        bar->Show(true, WOLF_MAX_HP);
    PlaySE(AUDIO::SE_SYSTEM_HP_GUAGE);
    Face(_wolf.Get(), Dir::DOWN, true);
    Face(_hero.Get(), Dir::UP, true);
    co_await Wait(1.5f);
    // The first phase of the route is called directly, with no block in between; the later phases
    // are left to the dialogue.
    switch (_phase) {
    case Phase::WORST:
        WorstPhase_0();
        break;
    case Phase::BAD:
        BadPhase_0();
        break;
    case Phase::CURSE:
        CursePhase_0();
        break;
    case Phase::TRUE:
        TruePhase_0();
        break;
    }
}

// ---- the attacks ----------------------------------------------------------------------------------

Routine LostForestFinal::Strike(Handle<Npc> attacker, Handle<Npc> target, Handle<HpSlider> bar, Vec3 lunge,
                                Handle<GameObject> effect, std::string se, float damage) {
    // The arguments are taken by value because they must outlive the waits of this coroutine. A
    // missing attacker or target drops its own motions, but the waits still run, so the rhythm of
    // the battle does not change.
    MoveBy(attacker.Get(), lunge, LUNGE_DURATION);
    co_await Wait(LUNGE_DURATION);
    if (Npc* a = attacker.Get())
        a->Jump(1, HOP_DURATION);
    co_await Wait(HOP_DURATION);
    // The effect and its sound come at the end of the hop; the shaking and the loss on the bar
    // follow half a second later, once the effect has been seen.
    PlayEffect(effect.Get(), target.Get());
    PlaySE(se);
    co_await Wait(HIT_WAIT);
    if (Npc* t = target.Get()) {
        t->Shake(0.75f, 1, 10, 90, false, false);
        t->Blink(0.1f, 2);
    }
    Decrease(bar.Get(), damage);
    // The lunge is undone by its exact opposite. The hero's {0, 50, 0} takes him from y = 100 to
    // 150 and back to 100, so repeated blows do not make the figures drift.
    MoveBy(attacker.Get(), {-lunge.x, -lunge.y, 0}, STEP_BACK_DURATION);
    co_await Wait(STEP_BACK_DURATION);
}

// This and the three wrappers below hold no wait of their own; they pass on the routine of Strike
// with the pair, the bar and the lunge's direction filled in. The wolf lunges down at the hero and
// left at the swordsman, and those two lunge up and right.
Routine LostForestFinal::BossAttackToHero(Handle<GameObject> effect, std::string se, float damage) {
    return Strike(_wolf, _hero, _heroHpSlider, {0, -50, 0}, effect, std::move(se), damage);
}

Routine LostForestFinal::BossAttackToFighter(Handle<GameObject> effect, std::string se, float damage) {
    return Strike(_wolf, _fighter, _fighterHpSlider, {-40, 0, 0}, effect, std::move(se), damage);
}

Routine LostForestFinal::HeroAttack(Handle<GameObject> effect, std::string se, float damage) {
    return Strike(_hero, _wolf, _wolfHpSlider, {0, 50, 0}, effect, std::move(se), damage);
}

Routine LostForestFinal::FighterAttack(Handle<GameObject> effect, std::string se, float damage) {
    return Strike(_fighter, _wolf, _wolfHpSlider, {40, 0, 0}, effect, std::move(se), damage);
}

// The wolf's moves add up to nothing: it draws back 25, plunges 75 and returns 50. The hero is
// pushed down by 15 and not moved back, which suits a blow that is followed by his death.
Routine LostForestFinal::BossSpecialAttackToHero(Handle<GameObject> effect, std::string se, float damage) {
    MoveBy(_wolf.Get(), {0, 25, 0}, 1);
    // The waits of 1.5 seconds around moves of one second leave a short hold after the move.
    co_await Wait(1.5f);
    MoveBy(_wolf.Get(), {0, -75, 0}, LUNGE_DURATION);
    co_await Wait(LUNGE_DURATION);
    PlayEffect(effect.Get(), _hero.Get());
    PlaySE(se);
    co_await Wait(HIT_WAIT);
    MoveBy(_hero.Get(), {0, -15, 0}, 0.5f);
    if (Npc* hero = _hero.Get())
        hero->Blink(0.1f, 3);
    Decrease(_heroHpSlider.Get(), damage);
    MoveBy(_wolf.Get(), {0, 50, 0}, 1);
    co_await Wait(1.5f);
}

// Takes the place of a blow in the cursed route: the hero shakes and shows the balloon, and no bar
// changes. The closing wait serves as the pause before the next block.
Routine LostForestFinal::HeroCurse() {
    if (Npc* hero = _hero.Get())
        hero->Shake(1, 2, 50, 90, false, true);
    Emote(_hero.Get(), Emotion::Curse);
    PlaySE(AUDIO::SE_EFFECT_CURSE);
    co_await Wait(2);
}

// ---- the routes -----------------------------------------------------------------------------------

Routine LostForestFinal::HeroDeath() {
    // The death is called for by the route, not by an empty bar, so a change to the damage numbers
    // does not change who loses.
    if (auto* audio = AudioManager::Instance())
        audio->StopBGM(0.5f);
    Handle<Npc> hero = _hero;
    co_await Death(hero.Get());
    // The hero is tested again after the death animation, because the grave needs a living object
    // to fall on. The sound and the block that follow run in any case.
    if (Npc* h = hero.Get())
        co_await FallGrave(h->gameObject());
    co_await Wait(0.5f);
    PlaySE(AUDIO::SE_SYSTEM_GAMEOVER);
    co_await Wait(3);
    StartBlock(DEATH);
}

// The last blow of both the BAD and the CURSE routes. With the earlier 10 and 20 it brings the
// hero's losses to 50, the same sum as in WorstPhase_0Routine.
Routine LostForestFinal::FinishingClaw() {
    co_await Wait(PHASE_PAUSE);
    co_await BossSpecialAttackToHero(_wolfAttack_2, AUDIO::SE_EFFECT_NAIL_2, 20);
    co_await HeroDeath();
}

// Operations are plain calls, so this starts the coroutine and returns at once. The other starters
// of this shape below work the same way.
void LostForestFinal::WorstPhase_0() {
    StartCoroutine(WorstPhase_0Routine());
}

// This route has no talk between its blows: 10, 20 and 20 fall in one run, the hero does not
// strike back, and the dialogue is next reached in HeroDeath.
Routine LostForestFinal::WorstPhase_0Routine() {
    co_await Wait(PHASE_PAUSE);
    co_await BossAttackToHero(_wolfAttack_0, AUDIO::SE_EFFECT_NAIL_0, 10);
    co_await Wait(1);
    co_await BossAttackToHero(_wolfAttack_1, AUDIO::SE_EFFECT_NAIL_1, 20);
    co_await Wait(1);
    co_await BossSpecialAttackToHero(_wolfAttack_2, AUDIO::SE_EFFECT_NAIL_2, 20);
    co_await HeroDeath();
}

// A claw at the hero, then his slash back at the wolf.
Routine LostForestFinal::WolfThenHero(Handle<GameObject> wolfEffect, const char* wolfSe, float wolfDamage,
                                      const char* block) {
    // The sound and block names are held as bare pointers across the waits, so a caller must pass
    // strings that outlive the coroutine, not the buffer of a temporary. The block is started
    // last, after the slash has played out, because it may lead on to the next phase.
    co_await Wait(PHASE_PAUSE);
    co_await BossAttackToHero(wolfEffect, wolfSe, wolfDamage);
    co_await Wait(1);
    co_await HeroAttack(_heroAttack_0, AUDIO::SE_EFFECT_SLASH, 10);
    co_await Wait(1);
    StartBlock(block);
}

// A claw at the hero, and the cursed sword holds him back instead of striking.
Routine LostForestFinal::WolfThenCurse(Handle<GameObject> wolfEffect, const char* wolfSe, float wolfDamage,
                                       const char* block) {
    // The wolf's bar is not touched here, so in the CURSE route it stays as BattleStartRoutine set
    // it.
    co_await Wait(PHASE_PAUSE);
    co_await BossAttackToHero(wolfEffect, wolfSe, wolfDamage);
    co_await Wait(1);
    co_await HeroCurse();
    StartBlock(block);
}

// A phase starts the block that carries its own name, here BAD_PHASE_0. The claws take 10 and then
// 20 from the hero, and his slashes take 10 each from the wolf.
void LostForestFinal::BadPhase_0() {
    StartCoroutine(WolfThenHero(_wolfAttack_0, AUDIO::SE_EFFECT_NAIL_0, 10, BAD_PHASE_0));
}
void LostForestFinal::BadPhase_1() {
    StartCoroutine(WolfThenHero(_wolfAttack_1, AUDIO::SE_EFFECT_NAIL_1, 20, BAD_PHASE_1));
}
void LostForestFinal::BadPhase_2() {
    StartCoroutine(FinishingClaw());
}
// The claws are the same as in the BAD route, but the hero's answer is the curse instead of a
// slash.
void LostForestFinal::CursePhase_0() {
    StartCoroutine(WolfThenCurse(_wolfAttack_0, AUDIO::SE_EFFECT_NAIL_0, 10, CURSE_PHASE_0));
}
void LostForestFinal::CursePhase_1() {
    StartCoroutine(WolfThenCurse(_wolfAttack_1, AUDIO::SE_EFFECT_NAIL_1, 20, CURSE_PHASE_1));
}
void LostForestFinal::CursePhase_2() {
    StartCoroutine(FinishingClaw());
}
// The first two phases play the same blows as the BAD route and differ just in the block they
// start. The routes part at phase 2, where the swordsman comes instead of the finishing claw.
void LostForestFinal::TruePhase_0() {
    StartCoroutine(WolfThenHero(_wolfAttack_0, AUDIO::SE_EFFECT_NAIL_0, 10, TRUE_PHASE_0));
}
void LostForestFinal::TruePhase_1() {
    StartCoroutine(WolfThenHero(_wolfAttack_1, AUDIO::SE_EFFECT_NAIL_1, 20, TRUE_PHASE_1));
}
void LostForestFinal::TruePhase_2() {
    StartCoroutine(TruePhase_2Routine());
}
void LostForestFinal::TruePhase_3() {
    StartCoroutine(TruePhase_3Routine());
}
void LostForestFinal::TruePhase_4() {
    StartCoroutine(TruePhase_4Routine());
}
void LostForestFinal::TruePhase_5() {
    StartCoroutine(TruePhase_5Routine());
}
void LostForestFinal::TruePhase_6() {
    StartCoroutine(TruePhase_6Routine());
}
void LostForestFinal::TruePhase_7() {
    StartCoroutine(TruePhase_7Routine());
}

// The swordsman arrives and strikes from the left.
Routine LostForestFinal::TruePhase_2Routine() {
    // Played once each, phases 0 to 5 take 10 + 10 + 25 + 60 + 35 + 60 = 200 from the wolf. Keep
    // that sum in mind beside WOLF_MAX_HP when a blow is changed.
    co_await Wait(PHASE_PAUSE);
    if (Npc* fighter = _fighter.Get()) {
        fighter->SetActive(true);
        fighter->ChangePosition(FIGHTER_ARRIVAL);
    }
    // The wolf's slow step toward the hero is still under way when the run begins one second
    // later, so the two overlap.
    MoveBy(_wolf.Get(), {0, -25, 0}, 1.5f);
    co_await Wait(1);
    // He runs straight up at x = -70 and then steps 25 to the right, so he strikes from x = -45.
    if (Npc* fighter = _fighter.Get())
        co_await fighter->MoveY(FIGHTER_STAND_Y, Speed::VERY_FAST);
    Face(_fighter.Get(), Dir::RIGHT, true);
    MoveBy(_fighter.Get(), {25, 0, 0}, 0.25f);
    co_await Wait(0.25f);
    PlayEffect(_fighterAttack_0.Get(), _wolf.Get());
    PlaySE(AUDIO::SE_EFFECT_ASSASSINATION_1);
    co_await Wait(0.1f);
    // The blow throws the wolf 40 to the right. It is not brought back, which makes room for the
    // wolf's lunge of 40 at the swordsman in the next phase.
    MoveBy(_wolf.Get(), {40, 0, 0}, 0.125f);
    if (Npc* wolf = _wolf.Get())
        wolf->Blink(0.1f, 3);
    Decrease(_wolfHpSlider.Get(), 25);
    co_await Wait(1.25f);
    Face(_wolf.Get(), Dir::LEFT, true);
    co_await Wait(1);
    StartBlock(TRUE_PHASE_2);
}

// Blows exchanged between the wolf and the swordsman.
Routine LostForestFinal::TruePhase_3Routine() {
    co_await Wait(PHASE_PAUSE);
    // His bar appears only now, because the exchange that follows is the first to take anything
    // from him.
    if (HpSlider* bar = _fighterHpSlider.Get())
        bar->Show(true, FIGHTER_MAX_HP);
    PlaySE(AUDIO::SE_SYSTEM_HP_GUAGE);
    co_await Wait(2);
    // The exchange costs the swordsman 15 + 25 = 40 and the wolf 35 + 25 = 60. As Strike returns
    // both to their places, the next phase can count on the same positions.
    co_await BossAttackToFighter(_wolfAttack_0, AUDIO::SE_EFFECT_NAIL_0, 15);
    co_await Wait(0.75f);
    co_await FighterAttack(_fighterAttack_1, AUDIO::SE_EFFECT_ATTACK, 35);
    co_await Wait(0.75f);
    co_await BossAttackToFighter(_wolfAttack_1, AUDIO::SE_EFFECT_NAIL_1, 25);
    co_await Wait(0.75f);
    co_await FighterAttack(_fighterAttack_0, AUDIO::SE_EFFECT_ASSASSINATION_1, 25);
    co_await Wait(0.75f);
    StartBlock(TRUE_PHASE_3);
}

// The wolf lunges, the swordsman dodges out of sight and strikes from the right.
Routine LostForestFinal::TruePhase_4Routine() {
    co_await Wait(PHASE_PAUSE);
    // The wolf draws back to gather for the leap, then rushes to x = 0. The rush uses a fixed
    // target, so it ends there however far the wolf has been pushed before.
    MoveBy(_wolf.Get(), {25, 0, 0}, 1);
    co_await Wait(1.5f);
    if (Npc* wolf = _wolf.Get())
        wolf->Jump(2, HOP_DURATION);
    co_await Wait(0.75f);
    MoveToX(_wolf.Get(), 0, 0.25f);
    co_await Wait(0.25f);
    // The effect is placed before the swordsman starts to move, so the claw shows where he stood
    // while he slips away. His bar is hidden, not decreased.
    PlayEffect(_wolfAttack_2.Get(), _fighter.Get());
    PlaySE(AUDIO::SE_EFFECT_NAIL_2);
    // Switched on ahead of the quick move so that the trail accompanies the dodge.
    if (AfterImage* trail = _fighterAfterImage.Get())
        trail->SetEnabled(true);
    MoveBy(_fighter.Get(), {0, -50, 0}, 0.5f, Ease::OutExpo);
    if (Npc* fighter = _fighter.Get())
        fighter->Fade(0, 0.5f);
    if (HpSlider* bar = _fighterHpSlider.Get())
        bar->Hide(0.25f);
    co_await Wait(1.5f);
    // He is turned and moved to the other side while he is fully transparent, so the jump in place
    // is not seen. The wait before this is longer than the half-second fade.
    Face(_fighter.Get(), Dir::LEFT, true);
    if (Npc* fighter = _fighter.Get())
        fighter->ChangePosition(FIGHTER_REAPPEARS);
    MoveBy(_fighter.Get(), {0, 50, 0}, 0.5f, Ease::OutExpo);
    if (Npc* fighter = _fighter.Get())
        fighter->Fade(1, 0.5f);
    if (HpSlider* bar = _fighterHpSlider.Get())
        bar->Show(false, 50);
    co_await Wait(1);
    Emote(_wolf.Get(), Emotion::Question);
    co_await Wait(1.5f);
    // From x = 75 he draws back to 100 and then rushes to the fixed x = 40, to the right of the
    // wolf at 0.
    MoveBy(_fighter.Get(), {25, 0, 0}, 1);
    co_await Wait(1.5f);
    MoveToX(_fighter.Get(), 40, 0.2f);
    co_await Wait(0.2f);
    PlayEffect(_fighterAttack_2.Get(), _wolf.Get());
    PlaySE(AUDIO::SE_EFFECT_ASSASSINATION);
    co_await Wait(0.25f);
    // The wolf is thrown from 0 to -25 and the swordsman steps back from 40 to 65. The two slow
    // steps of 12.5 below bring the wolf back to 0, in the middle again for the joint attack.
    MoveBy(_wolf.Get(), {-25, 0, 0}, 0.25f);
    if (Npc* wolf = _wolf.Get())
        wolf->Blink(0.1f, 3);
    Decrease(_wolfHpSlider.Get(), 35);
    MoveBy(_fighter.Get(), {25, 0, 0}, 1);
    co_await Wait(1.5f);
    Face(_wolf.Get(), Dir::RIGHT, true);
    // The slow speed is set for the clip that facing right has just started, so the wolf drags
    // itself forward.
    if (Npc* wolf = _wolf.Get())
        wolf->ChangeAnimationSpeed(Speed::SLOW, "WalkRight");
    co_await Wait(1);
    MoveBy(_wolf.Get(), {12.5f, 0, 0}, 1);
    co_await Wait(1.5f);
    MoveBy(_wolf.Get(), {12.5f, 0, 0}, 1);
    co_await Wait(1.5f);
    Face(_fighter.Get(), Dir::DOWN, true);
    co_await Wait(0.5f);
    StartBlock(TRUE_PHASE_4);
}

// The hero and the swordsman strike together.
Routine LostForestFinal::TruePhase_5Routine() {
    co_await Wait(PHASE_PAUSE);
    Face(_fighter.Get(), Dir::LEFT, true);
    Face(_hero.Get(), Dir::UP, true);
    co_await Wait(0.5f);
    // Both draw back first, the hero down and the swordsman to the right, then strike at the same
    // moment along their own axes. The hero moves -25 + 40 - 20 = -5 overall and the swordsman 25
    // - 40 + 20 = +5, so both end close to where they began.
    MoveBy(_hero.Get(), {0, -25, 0}, 1);
    MoveBy(_fighter.Get(), {25, 0, 0}, 1);
    co_await Wait(1.5f);
    MoveBy(_hero.Get(), {0, 40, 0}, 0.25f);
    MoveBy(_fighter.Get(), {-40, 0, 0}, 0.25f);
    Face(_wolf.Get(), Dir::DOWN, true);
    co_await Wait(0.25f);
    // The double blow is a single effect with a single loss of 60, not two calls of Strike.
    PlayEffect(_specialAttack.Get(), _wolf.Get());
    PlaySE(AUDIO::SE_EFFECT_SPECIAL_ATTACK);
    co_await Wait(0.5f);
    MoveBy(_wolf.Get(), {0, 25, 0}, 0.5f);
    if (Npc* wolf = _wolf.Get())
        wolf->Blink(0.1f, 3);
    Decrease(_wolfHpSlider.Get(), 60);
    MoveBy(_hero.Get(), {0, -20, 0}, 1);
    MoveBy(_fighter.Get(), {20, 0, 0}, 1);
    co_await Wait(2);
    // Two short steps upward with long waits show the wolf retreating before the talk resumes.
    MoveBy(_wolf.Get(), {0, 7.5f, 0}, 1);
    co_await Wait(2);
    MoveBy(_wolf.Get(), {0, 7.5f, 0}, 1);
    co_await Wait(2);
    StartBlock(TRUE_PHASE_5);
}

// The wolf fades away with the music.
Routine LostForestFinal::TruePhase_6Routine() {
    co_await Wait(PHASE_PAUSE);
    // Idle replaces the walk animation on the spot: the fight is over.
    Face(_fighter.Get(), Dir::LEFT, false);
    Face(_hero.Get(), Dir::UP, false);
    // A bar that is missing comes through as null and is passed over.
    for (HpSlider* bar : {_heroHpSlider.Get(), _wolfHpSlider.Get(), _fighterHpSlider.Get()})
        if (bar)
            bar->Hide(3);
    // The wolf becomes transparent but is not destroyed or deactivated, so its handle stays
    // usable.
    if (Npc* wolf = _wolf.Get()) {
        wolf->Shake(3, 1, 10, 90, false, false);
        wolf->Fade(0, 3);
    }
    PlaySE(AUDIO::SE_EFFECT_BLOCK);
    if (auto* audio = AudioManager::Instance())
        audio->StopBGM(5);
    // Six seconds cover the wolf's fade of three and the music's fade of five, so the swordsman
    // walks in silence.
    co_await Wait(6);
    // He comes to x = 0, directly above the hero, so that facing down and up turns the two toward
    // each other.
    if (Npc* fighter = _fighter.Get())
        co_await fighter->MoveX(0, Speed::SLOW);
    Face(_fighter.Get(), Dir::DOWN, false);
    Face(_hero.Get(), Dir::UP, false);
    co_await Wait(1.5f);
    StartBlock(TRUE_PHASE_6);
}

// Both walk out of the clearing while the screen covers for the ending.
Routine LostForestFinal::TruePhase_7Routine() {
    co_await Wait(PHASE_PAUSE);
    Face(_hero.Get(), Dir::DOWN, false);
    co_await Wait(1);
    // The camera lets go of its target before the walk starts, so it does not follow the hero out
    // of the clearing.
    if (auto* camera = CameraController::Instance())
        camera->DestroyTargetInfo();
    // The walks are not awaited, so both set off together and the steps below run while they walk.
    // The swordsman starts higher up and, at the same speed, follows behind the hero.
    for (Npc* walker : {_hero.Get(), _fighter.Get()})
        if (walker)
            StartCoroutine(walker->MoveY(LEAVING_Y, Speed::NORMAL));
    // The event flag and the hero's next place and direction are set before the transition is
    // asked for, so that they are in force when the ending begins.
    if (auto* events = EventManager::Instance())
        events->SetIsDuringEvent(false);
    if (auto* players = PlayerManager::Instance()) {
        players->SetInitialPosition(CharacterPosition::ENDING_0_INIT);
        players->SetInitialDirection(Dir::DOWN);
    }
    if (auto* transition = TransitionManager::Instance())
        transition->FadeInTransition(SceneName::ENDING_0, 5, 0.5f);
}

// ---- for the dialogue -----------------------------------------------------------------------------

void LostForestFinal::HideSmoke() {
    // The haze and the light are separate operations, so the dialogue chooses when one gives way
    // to the other.
    if (Smoke* smoke = _smoke.Get())
        smoke->Fadeout(5, 0);
}

void LostForestFinal::ShowSunLight() {
    if (SunLight* light = _sunLight.Get())
        light->Fadein(5, 1);
}

void LostForestFinal::ShowWolfEmotionFind() {
    Emote(_wolf.Get(), Emotion::Find);
}
void LostForestFinal::ShowWolfEmotionAnger() {
    Emote(_wolf.Get(), Emotion::Anger);
}
void LostForestFinal::ShowFighterEmotionFind() {
    Emote(_fighter.Get(), Emotion::Find);
}
void LostForestFinal::ShowFighterEmotionBikkuri() {
    Emote(_fighter.Get(), Emotion::Bikkuri);
}
void LostForestFinal::ShowFighterEmotionDots() {
    Emote(_fighter.Get(), Emotion::Dots);
}
void LostForestFinal::ShowHeroEmotionFind() {
    Emote(_hero.Get(), Emotion::Find);
}

// Ties the scene's name to this class; the scene manager must be given it before a transition to
// that name can work.
void RegisterLostForestFinalScene(SceneManager& scenes) {
    Stage::RegisterScene<LostForestFinal>(scenes, SceneName::LOST_FOREST_FINAL);
}

} // namespace qh
