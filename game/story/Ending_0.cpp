/*
 * Plays the first ending cut-scene as a chain of routines and dialogue charts. StartUp leads to
 * Phase_0 and the first chart; Phase_1 moves the camera through the village and ends with the
 * chief's entrance and the second chart; Phase_2 is the farewell, which loads the next scene
 * through EndEvent. Phase_1 to Phase_3 are entered by operation name, not from the routine before
 * them. Actors and camera points are held as handles, and a missing one drops its own part while
 * the scene continues.
 */
#include "game/story/Ending_0.h"

#include "engine/content/MapSceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "game/actors/Npc.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/core/SceneName.h"
#include "game/core/TransitionManager.h"
#include "game/events/CharacterPosition.h"
#include "game/stage/HouseScenes.h"

namespace qh {

using Dir = CharacterDirection;
using Emotion = OnceEmotions::Type;
using Speed = Character::Speed;
using Status = Character::Status;

void Ending_0::RegisterOperations() {
    // Phase_0 and Phase_3 are coroutines and have to be started as such. Phase_1 and Phase_2 are
    // plain methods that start their own routines. In all four cases the operation returns before
    // the phase is over.
    AddOperation("Phase_0", [this] { StartCoroutine(Phase_0()); });
    AddOperation("Phase_1", [this] { Phase_1(); });
    AddOperation("Phase_2", [this] { Phase_2(); });
    AddOperation("Phase_3", [this] { StartCoroutine(Phase_3()); });
    AddOperation("EndEvent", [this] { EndEvent(); });

    // Small gestures for single lines of dialogue. A new one needs a row here besides its method,
    // or it cannot be called by name.
    const std::pair<const char*, void (Ending_0::*)()> plain[] = {
        {"OneJumpHero", &Ending_0::OneJumpHero},
        {"JumpHero", &Ending_0::JumpHero},
        {"ShowHeroEmotionFind", &Ending_0::ShowHeroEmotionFind},
        {"OneJumpFighter", &Ending_0::OneJumpFighter},
        {"ShowFighterEmotionFind", &Ending_0::ShowFighterEmotionFind},
        {"ShowFighterEmotionDots", &Ending_0::ShowFighterEmotionDots},
        {"ShowSisterEmotionFind", &Ending_0::ShowSisterEmotionFind},
        {"ShowPriestEmotionBikkuri", &Ending_0::ShowPriestEmotionBikkuri},
        {"ShowDaikuEmotionFind", &Ending_0::ShowDaikuEmotionFind},
        {"JumpChief", &Ending_0::JumpChief},
        {"ShowChiefEmotionFind", &Ending_0::ShowChiefEmotionFind},
        {"ShowChiefEmotionBikkuri", &Ending_0::ShowChiefEmotionBikkuri},
        {"ShowChiefEmotionHirameki", &Ending_0::ShowChiefEmotionHirameki},
        {"ShowChiefEmotionDots", &Ending_0::ShowChiefEmotionDots},
        {"LeftSoldierChangeDirectionRight", &Ending_0::LeftSoldierChangeDirectionRight},
        {"LeftSoldierChangeDirectionLeft", &Ending_0::LeftSoldierChangeDirectionLeft},
        {"LeftSoldierChangeDirectionUp", &Ending_0::LeftSoldierChangeDirectionUp},
        {"LeftSoldierChangeDirectionDown", &Ending_0::LeftSoldierChangeDirectionDown},
        {"JumpLeftSoldier", &Ending_0::JumpLeftSoldier},
        {"OneJumpLeftSoldier", &Ending_0::OneJumpLeftSoldier},
        {"ShowLeftSoldierEmotionFind", &Ending_0::ShowLeftSoldierEmotionFind},
        {"ShowLeftSoldierEmotionAse", &Ending_0::ShowLeftSoldierEmotionAse},
        {"ShowLeftSoldierEmotionQuestion", &Ending_0::ShowLeftSoldierEmotionQuestion},
        {"ShowLeftSoldierEmotionHuman", &Ending_0::ShowLeftSoldierEmotionHuman},
        {"RightSoldierChangeDirectionRight", &Ending_0::RightSoldierChangeDirectionRight},
        {"RightSoldierChangeDirectionLeft", &Ending_0::RightSoldierChangeDirectionLeft},
        {"RightSoldierChangeDirectionUp", &Ending_0::RightSoldierChangeDirectionUp},
        {"RightSoldierChangeDirectionDown", &Ending_0::RightSoldierChangeDirectionDown},
        {"JumpRightSoldier", &Ending_0::JumpRightSoldier},
        {"OneJumpRightSoldier", &Ending_0::OneJumpRightSoldier},
        {"ShowRightSoldierEmotionFind", &Ending_0::ShowRightSoldierEmotionFind},
        {"ShowRightSoldierEmotionAse", &Ending_0::ShowRightSoldierEmotionAse},
        {"ShowRightSoldierEmotionHirameki", &Ending_0::ShowRightSoldierEmotionHirameki},
        {"ShowRightSoldierEmotionQuestion", &Ending_0::ShowRightSoldierEmotionQuestion},
        {"ShowRightSoldierEmotionBikkuri", &Ending_0::ShowRightSoldierEmotionBikkuri},
        {"ShowRightSoldierEmotionHuman", &Ending_0::ShowRightSoldierEmotionHuman},
    };
    // The member pointer is copied into the lambda, because the table ends with this method and
    // the operation is called later.
    for (auto& [name, fn] : plain)
        AddOperation(name, [this, fn = fn] { (this->*fn)(); });
}

void Ending_0::Bind(MapSceneContext& ctx) {
    // Comes before the lookups, so that what it adds can be found by name below.
    HouseScenes::BuildCast(ctx);
    const char* me = SceneName::ENDING_0;
    ctx.Bind(_chiefHouseDoor, "ChiefHouseDoor", me);
    // Pairs of the field to fill and the name to look up. The field is given by address, so the
    // loop can write into it.
    const std::pair<Handle<GameObject>*, const char*> points[] = {
        {&_cameraPosition_0, "CameraPosition_0"}, {&_cameraPosition_0_1, "CameraPosition_0_1"},
        {&_cameraPosition_1, "CameraPosition_1"}, {&_cameraPosition_2, "CameraPosition_2"},
        {&_cameraPosition_3, "CameraPosition_3"}, {&_cameraPosition_4, "CameraPosition_4"},
        {&_cameraPosition_5, "CameraPosition_5"},
    };
    for (auto& [field, name] : points)
        ctx.Bind(*field, name, me);
    // The names on the right are the ones looked up, and several differ from their fields: _daiku
    // is "Carpenter", _turimeijin is "FishingMaster" and _hero is "HeroNpc". The hero of this
    // scene is an Npc like the rest of the cast.
    const std::pair<Handle<Npc>*, const char*> cast[] = {
        {&_hero, "HeroNpc"},         {&_fighter, "Fighter"},   {&_sister, "Sister"},
        {&_priest, "Priest"},        {&_touzoku, "Touzoku"},   {&_yamishounin, "Yamishounin"},
        {&_daiku, "Carpenter"},      {&_turimeijin, "FishingMaster"}, {&_lady, "LadyA"},
        {&_whiteCat_0, "WhiteCat"},  {&_chief, "Chief"},       {&_witch, "Witch"},
        {&_father, "Father"},        {&_mother, "Mother"},     {&_girl_0, "Girl_0"},
        {&_girl_1, "Girl_1"},        {&_boy_0, "Boy_0"},       {&_boy_1, "Boy_1"},
        {&_girl_2, "Girl_2"},        {&_rightSoldier, "RightSoldier"}, {&_leftSoldier, "LeftSoldier"},
    };
    for (auto& [field, name] : cast)
        ctx.Bind(*field, name, me);
}

Routine Ending_0::StartUp() {
    Handle<Ending_0> self(this);
    co_await Prepare();
    if (!self)
        co_return;
    // Faded out at once, because he is not to be seen until ChiefComesOut fades him in at his
    // door.
    if (Npc* chief = _chief.Get())
        chief->Fade(0, 0);
    // The pan is started but not waited for, so it is already under way while the screen is being
    // uncovered.
    if (auto* camera = CameraController::Instance())
        camera->Move(_cameraPosition_0.Get(), START_PAN, Ease::OutSine);
    co_await FadeOut(UNCOVER);
    // Holds the first phase back until the pan has ended. A missing camera counts as arrived;
    // otherwise the scene would wait for ever.
    co_await Until([] {
        auto* camera = CameraController::InstanceOrNull();
        return !camera || !camera->IsMove();
    });
    if (self)
        StartCoroutine(Phase_0());
}

// ---- the nun and the priest, then the tour ---------------------------------------------------

Routine Ending_0::Phase_0() {
    // The sister's balloon shows after 1 s and the dialogue opens at 3 s, so the balloon has two
    // seconds to itself.
    co_await Wait(1);
    ShowSisterEmotionFind();
    co_await Wait(2);
    FlowchartStart(CHART_0, false, true);
}

void Ending_0::Phase_1() {
    // This pan goes on while the transition begins, so the picture keeps moving as it is covered.
    if (auto* camera = CameraController::Instance())
        camera->Move(_cameraPosition_0_1.Get(), TOUR_PAN, Ease::Linear);
    Handle<Ending_0> self(this);
    if (auto* transition = TransitionManager::Instance())
        transition->Fade(
            [self] {
                // The callback runs later and may outlive the stage, so it captures a handle
                // instead of this and gives up when the stage is gone.
                Ending_0* me = self.Get();
                if (!me)
                    return;
                // The jump to the tour's first point is a hard cut, so it is left to the
                // transition's callback. The tour starts in the same callback, which puts its
                // first moments under the cover.
                if (auto* camera = CameraController::Instance(); camera && me->_cameraPosition_1)
                    camera->SetPosition(me->_cameraPosition_1->transform().position());
                me->StartCoroutine(me->Tour());
            },
            TOUR_COVER, TOUR_BLACK);
}

Routine Ending_0::Tour() {
    // The four side scenes run beside the camera, each with its own delay counted from this
    // moment. Nothing links them to the camera's position: if CameraSpeed or a camera point
    // changes, the delays have to be adjusted as well.
    StartCoroutine(ThiefAndDealer());
    StartCoroutine(CarpenterAndFisher());
    StartCoroutine(LadyAndCat());
    StartCoroutine(ChildrenRunIn());
    Handle<Ending_0> self(this);
    // Each point supplies one coordinate only: the second gives y, the third x, the fourth y
    // again. The camera thus moves in straight legs, and a missing point drops its leg.
    if (_cameraPosition_2)
        co_await CameraMoveY(_cameraPosition_2->transform().position().y, Ease::Linear);
    if (self && _cameraPosition_3)
        co_await CameraMoveX(_cameraPosition_3->transform().position().x, Ease::Linear);
    if (self && _cameraPosition_4)
        co_await CameraMoveY(_cameraPosition_4->transform().position().y, Ease::Linear);
    co_await Wait(1.5f);
    if (self)
        StartCoroutine(ChiefComesOut());
}

Routine Ending_0::ThiefAndDealer() {
    // The dealer hops first and the thief answers 1.5 s later.
    co_await Wait(THIEVES_AT);
    Jump(_yamishounin.Get(), 2);
    co_await Wait(1.5f);
    Jump(_touzoku.Get(), 2);
}

Routine Ending_0::CarpenterAndFisher() {
    co_await Wait(CARPENTER_AT);
    Emote(_daiku.Get(), Emotion::Find);
    co_await Wait(2);
    Emote(_turimeijin.Get(), Emotion::Find);
}

Routine Ending_0::LadyAndCat() {
    // The lady's balloon comes at LADY_AT and the cat's two seconds after it.
    co_await Wait(LADY_AT);
    Emote(_lady.Get(), Emotion::Onpu);
    co_await Wait(2);
    Emote(_whiteCat_0.Get(), Emotion::Heart);
}

Routine Ending_0::ChildrenRunIn() {
    co_await Wait(CHILDREN_AT);
    // The three children start together. Each run is a routine of its own, so none waits for
    // another.
    for (Handle<Npc>* child : {&_girl_0, &_boy_0, &_girl_1})
        StartCoroutine(RunIn(*child));
}

// The handle is passed by value, so the routine keeps its own copy through the waits.
Routine Ending_0::RunIn(Handle<Npc> child) {
    if (!child)
        co_return;
    child->gameObject()->SetActive(true);
    // The balloon appears two seconds into the run, beside the movement and not after it.
    StartCoroutine(After(2, [child] { Emote(child.Get(), Emotion::Find); }));
    // Runs along x first and then along y. The child is tested again in between because it may
    // have been destroyed during the first leg.
    co_await child->MoveX(CHILDREN_X, Speed::FAST);
    if (child)
        co_await child->MoveY(CHILDREN_Y, Speed::FAST);
}

// ---- the chief steps out ---------------------------------------------------------------------

Routine Ending_0::ChiefComesOut() {
    Handle<Ending_0> self(this);
    Handle<Npc> chief = _chief;
    // The door gets 1.5 s to open before the chief appears and takes his step.
    if (Animator* door = _chiefHouseDoor.Get())
        door->Play("Opening");
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(AUDIO::SE_SYSTEM_OPEN_WOOD_DOOR1);
    co_await Wait(1.5f);
    if (!self || !chief)
        co_return;
    chief->Fade(1, 1);
    // Started beside the walk, so the door shuts one second after he begins to step out, not when
    // he arrives.
    StartCoroutine(CloseChiefsDoor());
    co_await chief->MoveY(CHIEF_STEP_Y, Speed::SLOW);
    Face(chief.Get(), Dir::DOWN);
    co_await Wait(1);
    Emote(chief.Get(), Emotion::Question);
    co_await Wait(2);
    // He looks right, left and down for a second each, three seconds in all, before he hops.
    for (Dir look : {Dir::RIGHT, Dir::LEFT, Dir::DOWN}) {
        Face(chief.Get(), look);
        co_await Wait(1);
    }
    Jump(chief.Get(), 2);
    co_await Wait(1);
    if (!self)
        co_return;
    // The hero and the fighter take the same path with different end points. They are switched on
    // only now and walk at the same time.
    for (auto [who, y] : {std::pair{_hero, HERO_MEET_Y}, std::pair{_fighter, FIGHTER_MEET_Y}}) {
        if (!who)
            continue;
        who->gameObject()->SetActive(true);
        // The second argument selects the axis: false walks along y, as here, and true along x, as
        // in the chief's walk below.
        StartCoroutine(WalkThenFace(who, false, y, Speed::RELAXED, Dir::RIGHT));
    }
    co_await Wait(1.5f);
    Face(chief.Get(), Dir::LEFT);
    co_await Wait(1);
    Emote(chief.Get(), Emotion::Bikkuri);
    co_await Wait(2);
    if (!self)
        co_return;
    // The chief's walk is not waited for. The camera's arrival sets the moment of the next hop, so
    // CHIEF_MEET_X and the camera's last point have to fit each other in time.
    StartCoroutine(WalkThenFace(chief, true, CHIEF_MEET_X, Speed::RELAXED, Dir::LEFT));
    if (_cameraPosition_5)
        co_await CameraMoveX(_cameraPosition_5->transform().position().x, Ease::OutSine);
    Jump(chief.Get(), 2);
    co_await Wait(1.5f);
    if (self)
        FlowchartStart(CHART_1, false, true);
}

Routine Ending_0::CloseChiefsDoor() {
    co_await Wait(1);
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(AUDIO::SE_SYSTEM_CLOSE_WOOD_DOOR1);
    // The door closes by being switched off, with no animation of its own. It must come after the
    // opening, which plays on the same object.
    if (Animator* door = _chiefHouseDoor.Get())
        door->gameObject()->SetActive(false);
}

Routine Ending_0::Phase_3() {
    // One frame passes first, so the chart is not started from inside the operation call that
    // asked for it.
    co_await NextFrame{};
    FlowchartStart(CHART_3, false, true);
}

// ---- the farewell ------------------------------------------------------------------------------

void Ending_0::Phase_2() {
    StartCoroutine(Farewell());
}

Routine Ending_0::Farewell() {
    Handle<Ending_0> self(this);
    // The camera stays with the hero until DestroyTargetInfo is called further down.
    if (auto* camera = CameraController::Instance(); camera && _hero)
        camera->StartTargetFollowing(_hero->gameObject());
    Face(_fighter.Get(), Dir::DOWN);
    Face(_hero.Get(), Dir::DOWN);
    co_await Wait(1);
    if (!self)
        co_return;
    Handle<Npc> chief = _chief, witch = _witch, boy = _boy_1;
    // The reactions along the way are timers counted from this moment: chief at 1 s, witch turning
    // at 3 s and her balloon at 4 s, the family at 4.5 s, the boy at 5.5 s. They are not tied to
    // where the hero is, so a change to his speed or path shifts them against the walk. The
    // lambdas hold copies of the handles, not the stage.
    StartCoroutine(After(1, [chief] { Face(chief.Get(), Dir::DOWN, Status::WALK); }));
    StartCoroutine(After(3, [witch] { Face(witch.Get(), Dir::RIGHT, Status::WALK); }));
    StartCoroutine(After(4, [witch] { Emote(witch.Get(), Emotion::Find); }));
    std::vector<Handle<Npc>> family{_boy_1, _girl_2, _father, _mother};
    StartCoroutine(After(4.5f, [family] {
        for (const Handle<Npc>& member : family)
            Face(member.Get(), Dir::LEFT, Status::WALK);
    }));
    StartCoroutine(After(5.5f, [boy] { Emote(boy.Get(), Emotion::Find); }));
    // Only the hero's walk is waited for; the fighter walks beside him, and the scene goes on when
    // the hero has arrived.
    StartCoroutine(WalkThenFace(_fighter, false, FIGHTER_STOP_Y, Speed::RELAXED, Dir::DOWN));
    co_await WalkThenFace(_hero, false, HERO_STOP_Y, Speed::RELAXED, Dir::DOWN);
    co_await Wait(1);
    if (!self)
        co_return;
    co_await SoldiersMakeWay();
    co_await Wait(1.5f);
    if (!self)
        co_return;
    // Following ends before the last walk, so the camera stays behind while the two go on.
    if (auto* camera = CameraController::Instance())
        camera->DestroyTargetInfo();
    // Neither walk is waited for. EndEvent follows at once, so the scene change begins while they
    // are still moving.
    StartCoroutine(WalkThenFace(_fighter, false, FIGHTER_LEAVE_Y, Speed::RELAXED, Dir::DOWN));
    StartCoroutine(WalkThenFace(_hero, false, HERO_LEAVE_Y, Speed::RELAXED, Dir::DOWN));
    EndEvent();
}

Routine Ending_0::SoldiersMakeWay() {
    Face(_rightSoldier.Get(), Dir::UP, Status::WALK);
    Face(_leftSoldier.Get(), Dir::UP, Status::WALK);
    co_await Wait(1);
    Emote(_rightSoldier.Get(), Emotion::Find);
    Emote(_leftSoldier.Get(), Emotion::Find);
    co_await Wait(2);
    // Both soldiers move at the same time, but only the left one's arrival ends the routine. The
    // 1.5 s pause in Farewell comes after that.
    StartCoroutine(StepAside(_rightSoldier, RIGHT_SOLDIER_X, Dir::LEFT));
    co_await StepAside(_leftSoldier, LEFT_SOLDIER_X, Dir::RIGHT);
}

Routine Ending_0::StepAside(Handle<Npc> soldier, float x, CharacterDirection facing) {
    if (!soldier)
        co_return;
    // Goes to the common line along y first and then sideways to x, so the two parts never mix
    // into a diagonal.
    co_await soldier->MoveY(SOLDIER_LINE_Y, Speed::RELAXED);
    co_await WalkThenFace(soldier, true, x, Speed::RELAXED, facing, Status::WALK);
}

void Ending_0::EndEvent() {
    // Also registered as an operation of its own, so it can lead to the next scene without the
    // farewell having run.
    MoveOn(SceneName::ENDING_1, CharacterPosition::ENDING_1_INIT, Dir::UP, NEXT_COVER, NEXT_INTERVAL);
}

// ---- the dialogue's one-line reactions --------------------------------------------------------

void Ending_0::OneJumpHero() {
    // The names tell the count: OneJump methods pass 1, plain Jump methods pass 2.
    Jump(_hero.Get(), 1);
}
void Ending_0::JumpHero() {
    Jump(_hero.Get(), 2);
}
void Ending_0::ShowHeroEmotionFind() {
    Emote(_hero.Get(), Emotion::Find);
}
void Ending_0::OneJumpFighter() {
    Jump(_fighter.Get(), 1);
}
void Ending_0::ShowFighterEmotionFind() {
    Emote(_fighter.Get(), Emotion::Find);
}
void Ending_0::ShowFighterEmotionDots() {
    Emote(_fighter.Get(), Emotion::Dots);
}
void Ending_0::ShowSisterEmotionFind() {
    Emote(_sister.Get(), Emotion::Find);
}
void Ending_0::ShowPriestEmotionBikkuri() {
    Emote(_priest.Get(), Emotion::Bikkuri);
}
void Ending_0::ShowDaikuEmotionFind() {
    // The actor is the one bound as "Carpenter".
    Emote(_daiku.Get(), Emotion::Find);
}
void Ending_0::JumpChief() {
    Jump(_chief.Get(), 2);
}
void Ending_0::ShowChiefEmotionFind() {
    Emote(_chief.Get(), Emotion::Find);
}
void Ending_0::ShowChiefEmotionBikkuri() {
    Emote(_chief.Get(), Emotion::Bikkuri);
}
void Ending_0::ShowChiefEmotionHirameki() {
    Emote(_chief.Get(), Emotion::Hirameki);
}
void Ending_0::ShowChiefEmotionDots() {
    Emote(_chief.Get(), Emotion::Dots);
}

void Ending_0::LeftSoldierChangeDirectionRight() {
    // The turns called from dialogue pass no status and take the default of Face, whereas
    // SoldiersMakeWay asks for WALK.
    Face(_leftSoldier.Get(), Dir::RIGHT);
}
void Ending_0::LeftSoldierChangeDirectionLeft() {
    Face(_leftSoldier.Get(), Dir::LEFT);
}
void Ending_0::LeftSoldierChangeDirectionUp() {
    Face(_leftSoldier.Get(), Dir::UP);
}
void Ending_0::LeftSoldierChangeDirectionDown() {
    Face(_leftSoldier.Get(), Dir::DOWN);
}
void Ending_0::JumpLeftSoldier() {
    Jump(_leftSoldier.Get(), 2);
}
void Ending_0::OneJumpLeftSoldier() {
    Jump(_leftSoldier.Get(), 1);
}
void Ending_0::ShowLeftSoldierEmotionFind() {
    Emote(_leftSoldier.Get(), Emotion::Find);
}
void Ending_0::ShowLeftSoldierEmotionAse() {
    Emote(_leftSoldier.Get(), Emotion::Ase);
}
void Ending_0::ShowLeftSoldierEmotionQuestion() {
    Emote(_leftSoldier.Get(), Emotion::Question);
}
void Ending_0::ShowLeftSoldierEmotionHuman() {
    Emote(_leftSoldier.Get(), Emotion::Human);
}

void Ending_0::RightSoldierChangeDirectionRight() {
    // The right soldier has the same gestures as the left one, plus Hirameki and Bikkuri, which
    // exist for him alone.
    Face(_rightSoldier.Get(), Dir::RIGHT);
}
void Ending_0::RightSoldierChangeDirectionLeft() {
    Face(_rightSoldier.Get(), Dir::LEFT);
}
void Ending_0::RightSoldierChangeDirectionUp() {
    Face(_rightSoldier.Get(), Dir::UP);
}
void Ending_0::RightSoldierChangeDirectionDown() {
    Face(_rightSoldier.Get(), Dir::DOWN);
}
void Ending_0::JumpRightSoldier() {
    Jump(_rightSoldier.Get(), 2);
}
void Ending_0::OneJumpRightSoldier() {
    Jump(_rightSoldier.Get(), 1);
}
void Ending_0::ShowRightSoldierEmotionFind() {
    Emote(_rightSoldier.Get(), Emotion::Find);
}
void Ending_0::ShowRightSoldierEmotionAse() {
    Emote(_rightSoldier.Get(), Emotion::Ase);
}
void Ending_0::ShowRightSoldierEmotionHirameki() {
    Emote(_rightSoldier.Get(), Emotion::Hirameki);
}
void Ending_0::ShowRightSoldierEmotionQuestion() {
    Emote(_rightSoldier.Get(), Emotion::Question);
}
void Ending_0::ShowRightSoldierEmotionBikkuri() {
    Emote(_rightSoldier.Get(), Emotion::Bikkuri);
}
void Ending_0::ShowRightSoldierEmotionHuman() {
    Emote(_rightSoldier.Get(), Emotion::Human);
}

} // namespace qh
