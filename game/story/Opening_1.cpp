/*
 * Plays the morning scene from a table of named operations that the dialogue block calls. Bind
 * builds the cast and fills the handles, then StartUp uncovers the view and starts the block.
 * Turns, jumps and balloons act at once on a figure, while walks are coroutines that move along
 * one axis at a time and swap in door sounds and pauses. Figures are held by handle because they
 * may disappear during a wait, so the walks test the handle again before most steps. EndOpening
 * completes the quest and leaves for the hero's house.
 */
#include "game/story/Opening_1.h"

#include "engine/content/MapSceneContext.h"
#include "engine/core/GameObject.h"
#include "game/actors/CameraController.h"
#include "game/actors/Npc.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/core/SceneName.h"
#include "game/events/CharacterPosition.h"
#include "game/save/QuestName.h"
#include "game/stage/HouseScenes.h"

namespace qh {

using Dir = CharacterDirection;
using Emotion = OnceEmotions::Type;
using Speed = Character::Speed;

// The strings are the keys the operations are registered under, so renaming a method leaves the
// dialogue untouched but renaming a string does not. The lambdas capture this and are usable only
// while the stage exists.
void Opening_1::RegisterOperations() {
    AddOperation("OneJumpChief", [this] { OneJumpChief(); });
    AddOperation("JumpChief", [this] { JumpChief(); });
    AddOperation("ShowChiefEmotionFind", [this] { ShowChiefEmotionFind(); });
    AddOperation("ShowChiefEmotionAse", [this] { ShowChiefEmotionAse(); });
    AddOperation("ShowChiefEmotionHirameki", [this] { ShowChiefEmotionHirameki(); });
    AddOperation("ShowChiefEmotionQuestion", [this] { ShowChiefEmotionQuestion(); });
    AddOperation("ShowChiefEmotionHuman", [this] { ShowChiefEmotionHuman(); });
    AddOperation("ShowChiefEmotionDots", [this] { ShowChiefEmotionDots(); });

    AddOperation("SoldierChangeDirectionRight", [this] { SoldierChangeDirectionRight(); });
    AddOperation("SoldierChangeDirectionLeft", [this] { SoldierChangeDirectionLeft(); });
    AddOperation("SoldierChangeDirectionUp", [this] { SoldierChangeDirectionUp(); });
    AddOperation("SoldierChangeDirectionDown", [this] { SoldierChangeDirectionDown(); });
    AddOperation("JumpSoldier", [this] { JumpSoldier(); });
    AddOperation("OneJumpSoldier", [this] { OneJumpSoldier(); });
    AddOperation("ShowSoldierEmotionFind", [this] { ShowSoldierEmotionFind(); });
    AddOperation("ShowSoldierEmotionAse", [this] { ShowSoldierEmotionAse(); });
    AddOperation("ShowSoldierEmotionQuestion", [this] { ShowSoldierEmotionQuestion(); });
    AddOperation("ShowSoldierEmotionHuman", [this] { ShowSoldierEmotionHuman(); });
    // The dialogue waits for him: he speaks first thing once in.
    AddRoutineOperation("MoveUpSoldier0", [this] { return SoldierComesIn(); });
    // Registered as plain operations: the call returns once the walk has started, so the dialogue
    // is not held until the soldier arrives.
    AddOperation("MoveUpSoldier1", [this] { MoveUpSoldier1(); });
    AddOperation("MoveDownSoldier", [this] { MoveDownSoldier(); });

    AddOperation("JumpHero", [this] { JumpHero(); });
    AddOperation("OneJumpHero", [this] { OneJumpHero(); });
    AddOperation("ShowHeroEmotionFind", [this] { ShowHeroEmotionFind(); });
    AddOperation("ShowHeroEmotionHirameki", [this] { ShowHeroEmotionHirameki(); });
    AddOperation("HeroChangeDirectionRight", [this] { HeroChangeDirectionRight(); });
    AddOperation("HeroChangeDirectionLeft", [this] { HeroChangeDirectionLeft(); });
    AddOperation("HeroChangeDirectionUp", [this] { HeroChangeDirectionUp(); });
    AddOperation("HeroChangeDirectionDown", [this] { HeroChangeDirectionDown(); });
    AddOperation("MoveDownHero", [this] { MoveDownHero(); });

    AddOperation("EndOpening", [this] { EndOpening(); });
}

// The cast is built before the binds, which refer to its figures by name. The hero here is the Npc
// called "HeroNpc", moved by this scene's operations.
void Opening_1::Bind(MapSceneContext& ctx) {
    HouseScenes::BuildCast(ctx);
    ctx.Bind(_hero, "HeroNpc", "Opening_1");
    ctx.Bind(_chief, "Chief", "Opening_1");
    ctx.Bind(_soldier, "Soldier", "Opening_1");
    ctx.Bind(_cameraStopPosition, "CameraStopPosition", "Opening_1");
}

// The coroutine can still be waiting when the stage is destroyed. The handle to itself is taken
// before the first wait and tested before members are read again after Initialize and after the
// pan.
Routine Opening_1::StartUp() {
    Handle<Opening_1> self(this);
    co_await WaitDebugModePreparation();
    co_await Initialize();
    if (!self)
        co_return;
    // The pan is given 3 seconds and the uncovering 1, and the dialogue is not started until this
    // combined step has finished.
    co_await PanWhileUncovering(_cameraStopPosition.Get(), CAMERA_PAN_DURATION, UNCOVER_DURATION);
    if (!self)
        co_return;
    // Started as a coroutine of its own, so StartUp ends here instead of lasting as long as the
    // dialogue.
    StartCoroutine(StartOpeningBlock(BLOCK_DELAY));
}

// Static, so a walk can call it after a wait without needing the stage or the figure. Without an
// audio manager the door is silent and the walk goes on.
void Opening_1::PlayDoorSound() {
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(AUDIO::SE_SYSTEM_OPEN_WOOD_DOOR1);
}

// One hop, where JumpChief makes two; the soldier and the hero follow the same pattern. A missing
// figure is skipped.
void Opening_1::OneJumpChief() {
    if (Npc* c = _chief.Get())
        c->Jump(1, Character::JUMP_DURATION);
}
void Opening_1::JumpChief() {
    if (Npc* c = _chief.Get())
        c->Jump(2, Character::JUMP_DURATION);
}
// The handle's pointer goes in untested because Emote itself ignores null. The other balloon and
// turn operations rely on the same check in Emote and Face.
void Opening_1::ShowChiefEmotionFind() {
    Emote(_chief.Get(), Emotion::Find);
}
void Opening_1::ShowChiefEmotionAse() {
    Emote(_chief.Get(), Emotion::Ase);
}
void Opening_1::ShowChiefEmotionHirameki() {
    Emote(_chief.Get(), Emotion::Hirameki);
}
void Opening_1::ShowChiefEmotionQuestion() {
    Emote(_chief.Get(), Emotion::Question);
}
void Opening_1::ShowChiefEmotionHuman() {
    Emote(_chief.Get(), Emotion::Human);
}
void Opening_1::ShowChiefEmotionDots() {
    Emote(_chief.Get(), Emotion::Dots);
}

// Face is called without a status, so its default applies and the turn also puts the soldier in
// the IDLE animation.
void Opening_1::SoldierChangeDirectionRight() {
    Face(_soldier.Get(), Dir::RIGHT);
}
void Opening_1::SoldierChangeDirectionLeft() {
    Face(_soldier.Get(), Dir::LEFT);
}
void Opening_1::SoldierChangeDirectionUp() {
    Face(_soldier.Get(), Dir::UP);
}
void Opening_1::SoldierChangeDirectionDown() {
    Face(_soldier.Get(), Dir::DOWN);
}
void Opening_1::JumpSoldier() {
    if (Npc* s = _soldier.Get())
        s->Jump(2, Character::JUMP_DURATION);
}
void Opening_1::OneJumpSoldier() {
    if (Npc* s = _soldier.Get())
        s->Jump(1, Character::JUMP_DURATION);
}
void Opening_1::ShowSoldierEmotionFind() {
    Emote(_soldier.Get(), Emotion::Find);
}
void Opening_1::ShowSoldierEmotionAse() {
    Emote(_soldier.Get(), Emotion::Ase);
}
void Opening_1::ShowSoldierEmotionQuestion() {
    Emote(_soldier.Get(), Emotion::Question);
}
void Opening_1::ShowSoldierEmotionHuman() {
    Emote(_soldier.Get(), Emotion::Human);
}

// Starts the entrance without waiting for it. The operation of the same name does not come through
// here: it hands SoldierComesIn to the dialogue, which waits for it.
void Opening_1::MoveUpSoldier0() {
    StartCoroutine(SoldierComesIn());
}
void Opening_1::MoveUpSoldier1() {
    StartCoroutine(SoldierTakesHisPlace());
}
void Opening_1::MoveDownSoldier() {
    StartCoroutine(SoldierLeaves());
}

// The door is heard 1.5 seconds before the soldier appears. The handle is read only after that
// wait, so a soldier removed meanwhile ends the routine quietly.
Routine Opening_1::SoldierComesIn() {
    PlayDoorSound();
    co_await Wait(SOLDIER_DOOR_WAIT);
    Npc* soldier = _soldier.Get();
    if (!soldier)
        co_return;
    // He has to be active before he can be seen walking in; SoldierLeaves switches him off again
    // at the end.
    soldier->gameObject()->SetActive(true);
    co_await soldier->MoveY(SOLDIER_ENTERED_Y, Speed::NORMAL);
    co_await NextFrame{};
    // Read from the handle again, since the pointer taken before the walk may no longer be valid.
    Face(_soldier.Get(), Dir::UP);
}

// Goes on from where SoldierComesIn stopped, at y -165: sideways to x -51.5 first, then up to y
// -100, so the path is an L and not a diagonal. The handle is copied into the coroutine, so the
// later tests don't go through the stage.
Routine Opening_1::SoldierTakesHisPlace() {
    Handle<Npc> soldier = _soldier;
    if (!soldier)
        co_return;
    co_await soldier->MoveX(SOLDIER_PLACE_X, Speed::NORMAL);
    co_await NextFrame{};
    if (!soldier)
        co_return;
    co_await soldier->MoveY(SOLDIER_PLACE_Y, Speed::NORMAL);
    Face(soldier.Get(), Dir::UP);
}

// The way in, reversed: from y -100 down to -165, across to the door at x -16.4, then down to the
// doorway at -220. After the door sound and a 1 second pause he steps out to -240 and is hidden.
// Changing the order of the legs would change the path he takes through the room.
Routine Opening_1::SoldierLeaves() {
    Handle<Npc> soldier = _soldier;
    if (!soldier)
        co_return;
    co_await soldier->MoveY(SOLDIER_ENTERED_Y, Speed::NORMAL);
    co_await NextFrame{};
    if (!soldier)
        co_return;
    co_await soldier->MoveX(DOOR_X, Speed::NORMAL);
    co_await NextFrame{};
    if (!soldier)
        co_return;
    co_await soldier->MoveY(DOORWAY_Y, Speed::NORMAL);
    PlayDoorSound();
    co_await Wait(DOOR_WAIT);
    if (!soldier)
        co_return;
    co_await soldier->MoveY(OUTSIDE_Y, Speed::NORMAL);
    // Hidden only once the last step is over, otherwise he would vanish in the doorway. The handle
    // is read again because he may have gone during that walk.
    if (Npc* s = soldier.Get())
        s->gameObject()->SetActive(false);
}

void Opening_1::JumpHero() {
    if (Npc* h = _hero.Get())
        h->Jump(2, Character::JUMP_DURATION);
}
void Opening_1::OneJumpHero() {
    if (Npc* h = _hero.Get())
        h->Jump(1, Character::JUMP_DURATION);
}
void Opening_1::ShowHeroEmotionFind() {
    Emote(_hero.Get(), Emotion::Find);
}
void Opening_1::ShowHeroEmotionHirameki() {
    Emote(_hero.Get(), Emotion::Hirameki);
}
void Opening_1::HeroChangeDirectionRight() {
    Face(_hero.Get(), Dir::RIGHT);
}
void Opening_1::HeroChangeDirectionLeft() {
    Face(_hero.Get(), Dir::LEFT);
}
void Opening_1::HeroChangeDirectionUp() {
    Face(_hero.Get(), Dir::UP);
}
void Opening_1::HeroChangeDirectionDown() {
    Face(_hero.Get(), Dir::DOWN);
}
void Opening_1::MoveDownHero() {
    StartCoroutine(HeroLeaves());
}

// The same exit as the soldier's last leg, but with no sideways walk: only y changes, so the hero
// leaves at whatever x he stands on. The dialogue must have him in line with the door beforehand.
Routine Opening_1::HeroLeaves() {
    Handle<Npc> hero = _hero;
    if (!hero)
        co_return;
    co_await hero->MoveY(DOORWAY_Y, Speed::NORMAL);
    PlayDoorSound();
    co_await Wait(DOOR_WAIT);
    if (!hero)
        co_return;
    co_await hero->MoveY(OUTSIDE_Y, Speed::NORMAL);
    if (Npc* h = hero.Get())
        h->gameObject()->SetActive(false);
}

// The quest is completed before the switch is requested, so the next scene can already find it
// done. The cover then takes 5 seconds and is held for 1.5.
void Opening_1::EndOpening() {
    CompleteQuest(QuestName::オープニングを見た);
    MoveOn(SceneName::PLAYER_HOUSE, CharacterPosition::PLAYER_HOUSE_INIT, Dir::DOWN, NEXT_COVER, NEXT_INTERVAL);
}

} // namespace qh
