/*
 * Plays the first opening cut-scene as small named steps that the dialogue calls.
 * RegisterOperations publishes the steps, Bind fills the handles and builds the fog and the night
 * shade, and StartUp uncovers the screen and starts the opening block. From then on the block
 * decides the order of turns, jumps, emotes, walks and fog, until EndOpening leaves for Opening_1.
 * The steps share the handles that Bind fills and look them up again on each call.
 */
#include "game/story/Opening_0.h"

#include "engine/content/MapSceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SortingLayers.h"
#include "game/actors/CameraController.h"
#include "game/actors/Npc.h"
#include "game/audio/AudioManager.h"
#include "game/core/SceneName.h"
#include "game/events/CharacterPosition.h"
#include "game/stage/HouseScenes.h"
#include "game/stage/Smoke.h"

namespace qh {

using Dir = CharacterDirection;
using Emotion = OnceEmotions::Type;

// The strings are the names the dialogue uses to reach these methods, so renaming a method is
// harmless but changing a string cuts the link to it. The lambdas capture this, so the operations
// must not be run after the stage is gone.
void Opening_0::RegisterOperations() {
    AddOperation("LeftSoldierChangeDirectionRight", [this] { LeftSoldierChangeDirectionRight(); });
    AddOperation("LeftSoldierChangeDirectionLeft", [this] { LeftSoldierChangeDirectionLeft(); });
    AddOperation("LeftSoldierChangeDirectionUp", [this] { LeftSoldierChangeDirectionUp(); });
    AddOperation("LeftSoldierChangeDirectionDown", [this] { LeftSoldierChangeDirectionDown(); });
    AddOperation("JumpLeftSoldier", [this] { JumpLeftSoldier(); });
    AddOperation("OneJumpLeftSoldier", [this] { OneJumpLeftSoldier(); });
    AddOperation("ShowLeftSoldierEmotionFind", [this] { ShowLeftSoldierEmotionFind(); });
    AddOperation("ShowLeftSoldierEmotionAse", [this] { ShowLeftSoldierEmotionAse(); });
    AddOperation("ShowLeftSoldierEmotionQuestion", [this] { ShowLeftSoldierEmotionQuestion(); });
    AddOperation("ShowLeftSoldierEmotionHuman", [this] { ShowLeftSoldierEmotionHuman(); });
    AddOperation("ShowLeftSoldierEmotionDots", [this] { ShowLeftSoldierEmotionDots(); });
    // Registered as a routine, unlike the plain steps around it: the lambda hands back the
    // coroutine instead of starting it and returning at once.
    AddRoutineOperation("SeeAroundLeftSoldier", [this] { return SeeAroundLeftSoldier(); });
    AddOperation("MoveUpLeftSoldier", [this] { MoveUpLeftSoldier(); });

    AddOperation("RightSoldierChangeDirectionRight", [this] { RightSoldierChangeDirectionRight(); });
    AddOperation("RightSoldierChangeDirectionLeft", [this] { RightSoldierChangeDirectionLeft(); });
    AddOperation("RightSoldierChangeDirectionUp", [this] { RightSoldierChangeDirectionUp(); });
    AddOperation("RightSoldierChangeDirectionDown", [this] { RightSoldierChangeDirectionDown(); });
    AddOperation("JumpRightSoldier", [this] { JumpRightSoldier(); });
    AddOperation("OneJumpRightSoldier", [this] { OneJumpRightSoldier(); });
    AddOperation("ShowRightSoldierEmotionFind", [this] { ShowRightSoldierEmotionFind(); });
    AddOperation("ShowRightSoldierEmotionAse", [this] { ShowRightSoldierEmotionAse(); });
    AddOperation("ShowRightSoldierEmotionHirameki", [this] { ShowRightSoldierEmotionHirameki(); });
    AddOperation("ShowRightSoldierEmotionQuestion", [this] { ShowRightSoldierEmotionQuestion(); });
    AddOperation("ShowRightSoldierEmotionBikkuri", [this] { ShowRightSoldierEmotionBikkuri(); });
    AddOperation("ShowRightSoldierEmotionHuman", [this] { ShowRightSoldierEmotionHuman(); });
    AddOperation("ShowRightSoldierEmotionDots", [this] { ShowRightSoldierEmotionDots(); });
    AddRoutineOperation("SeeAroundRightSoldier", [this] { return SeeAroundRightSoldier(); });

    AddOperation("MoveKanshinin", [this] { MoveKanshinin(); });
    AddOperation("ShowSmokeLevel1", [this] { ShowSmokeLevel1(); });
    AddOperation("ShowSmokeLevel2", [this] { ShowSmokeLevel2(); });
    AddOperation("EndOpening", [this] { EndOpening(); });
}

void Opening_0::Bind(MapSceneContext& ctx) {
    HouseScenes::BuildCast(ctx);
    ctx.Bind(_rightSoldier, "RightSoldier", "Opening_0");
    ctx.Bind(_leftSoldier, "LeftSoldier", "Opening_0");
    ctx.Bind(_kanshinin, "Kanshinin", "Opening_0");
    ctx.Bind(_cameraStopPosition, "CameraStopPosition", "Opening_0");
    // The fog is no map object of its own: it covers whatever the camera shows.
    Smoke* smoke = Smoke::Create(ctx.scene(), "Smoke", ctx.Layer("Effects"));
    _smoke.Reset(smoke);
    // The picture alone is thin wisps; two more layers of the same material at other scales make
    // a fog thick enough to hide the gate, and they fade with it.
    auto* first = smoke->_smoke ? smoke->_smoke->GetComponent<Smoke::Layer>() : nullptr;
    // The orders count up from 1, so the FOG_NEAR_SCALE layer gets 1 and the FOG_FAR_SCALE layer
    // gets 2, which keeps their drawing order fixed.
    int order = 1;
    for (float scale : {FOG_NEAR_SCALE, FOG_FAR_SCALE}) {
        // Without a first layer there is no material to share, so the loop ends on its first pass
        // and no extra fog is made.
        if (!first)
            break;
        // The new layer is a child of the smoke object, so activating that object in StartUp
        // covers the extra layers too.
        auto* layer = ctx.scene().CreateObject("FogLayer", smoke->gameObject())->AddComponent<Smoke::Layer>();
        layer->material = first->material;
        layer->unitsPerTexel = scale;
        layer->sortingOrder = order++;
    }
    _night.Reset(ctx.scene().CreateObject("Night", ctx.Layer("Effects"))->AddComponent<NightShade>());
}

void Opening_0::NightShade::Render(RenderQueue& queue) {
    // A shade this close to fully transparent would not be seen, so no screen fill is queued for
    // it.
    if (color.a <= 0.001f)
        return;
    DrawKey key;
    key.sortingLayer = SortingLayers::IdOf(sortingLayer);
    key.order = sortingOrder;
    DrawCalls::ScreenFill(queue, key, color);
}

// Runs the start in a strict order: preparation, fog object, pan with uncovering, then dialogue.
// The handle to itself is tested after Initialize and after the pan, because the stage may be
// destroyed while the coroutine is suspended and its members must not be touched then.
Routine Opening_0::StartUp() {
    Handle<Opening_0> self(this);
    co_await WaitDebugModePreparation();
    co_await Initialize();
    if (!self)
        co_return;
    // Done before the pan, so the fog object is already active when the screen uncovers and the
    // later fog steps have something to act on.
    if (Smoke* smoke = _smoke.Get())
        smoke->gameObject()->SetActive(true);
    co_await PanWhileUncovering(_cameraStopPosition.Get(), CAMERA_PAN_DURATION, UNCOVER_DURATION);
    if (!self)
        co_return;
    // Started on its own instead of awaited, so StartUp ends here without sitting through the
    // delay and the block.
    StartCoroutine(StartOpeningBlock(BLOCK_DELAY));
}

// Turns the character through the list and holds each direction for LOOK_HOLD, including the last,
// so four turns take four holds. Both parameters are taken by value because the coroutine outlives
// the call that made it; a reference to the caller's temporary list would dangle after the first
// wait. The handle is resolved anew on each turn, as the character may go away during a hold.
Routine Opening_0::SeeAround(Handle<Npc> who, std::vector<Dir> turns) {
    for (Dir d : turns) {
        Face(who.Get(), d);
        co_await Wait(LOOK_HOLD);
    }
}

void Opening_0::LeftSoldierChangeDirectionRight() {
    Face(_leftSoldier.Get(), Dir::RIGHT);
}
void Opening_0::LeftSoldierChangeDirectionLeft() {
    Face(_leftSoldier.Get(), Dir::LEFT);
}
void Opening_0::LeftSoldierChangeDirectionUp() {
    Face(_leftSoldier.Get(), Dir::UP);
}
void Opening_0::LeftSoldierChangeDirectionDown() {
    Face(_leftSoldier.Get(), Dir::DOWN);
}
void Opening_0::JumpLeftSoldier() {
    // Asks for 2 jumps where OneJumpLeftSoldier asks for 1; both pass the same duration constant.
    if (Npc* s = _leftSoldier.Get())
        s->Jump(2, Character::JUMP_DURATION);
}
void Opening_0::OneJumpLeftSoldier() {
    if (Npc* s = _leftSoldier.Get())
        s->Jump(1, Character::JUMP_DURATION);
}
void Opening_0::ShowLeftSoldierEmotionFind() {
    Emote(_leftSoldier.Get(), Emotion::Find);
}
void Opening_0::ShowLeftSoldierEmotionAse() {
    Emote(_leftSoldier.Get(), Emotion::Ase);
}
void Opening_0::ShowLeftSoldierEmotionQuestion() {
    Emote(_leftSoldier.Get(), Emotion::Question);
}
void Opening_0::ShowLeftSoldierEmotionHuman() {
    Emote(_leftSoldier.Get(), Emotion::Human);
}
void Opening_0::ShowLeftSoldierEmotionDots() {
    Emote(_leftSoldier.Get(), Emotion::Dots);
}
// Not a coroutine itself: it only builds the SeeAround routine and returns it. The list ends with
// DOWN, so that is how the soldier is left standing.
Routine Opening_0::SeeAroundLeftSoldier() {
    return SeeAround(_leftSoldier, {Dir::LEFT, Dir::UP, Dir::RIGHT, Dir::DOWN});
}
void Opening_0::MoveUpLeftSoldier() {
    // The walk runs as its own coroutine, so this step returns at once and the dialogue can go on
    // while he moves.
    if (Npc* s = _leftSoldier.Get())
        StartCoroutine(s->MoveY(LEFT_SOLDIER_TARGET_Y, Character::Speed::FAST));
}

void Opening_0::RightSoldierChangeDirectionRight() {
    Face(_rightSoldier.Get(), Dir::RIGHT);
}
void Opening_0::RightSoldierChangeDirectionLeft() {
    Face(_rightSoldier.Get(), Dir::LEFT);
}
void Opening_0::RightSoldierChangeDirectionUp() {
    Face(_rightSoldier.Get(), Dir::UP);
}
void Opening_0::RightSoldierChangeDirectionDown() {
    Face(_rightSoldier.Get(), Dir::DOWN);
}
void Opening_0::JumpRightSoldier() {
    if (Npc* s = _rightSoldier.Get())
        s->Jump(2, Character::JUMP_DURATION);
}
void Opening_0::OneJumpRightSoldier() {
    if (Npc* s = _rightSoldier.Get())
        s->Jump(1, Character::JUMP_DURATION);
}
void Opening_0::ShowRightSoldierEmotionFind() {
    Emote(_rightSoldier.Get(), Emotion::Find);
}
void Opening_0::ShowRightSoldierEmotionAse() {
    Emote(_rightSoldier.Get(), Emotion::Ase);
}
void Opening_0::ShowRightSoldierEmotionHirameki() {
    Emote(_rightSoldier.Get(), Emotion::Hirameki);
}
void Opening_0::ShowRightSoldierEmotionQuestion() {
    Emote(_rightSoldier.Get(), Emotion::Question);
}
void Opening_0::ShowRightSoldierEmotionBikkuri() {
    Emote(_rightSoldier.Get(), Emotion::Bikkuri);
}
void Opening_0::ShowRightSoldierEmotionHuman() {
    Emote(_rightSoldier.Get(), Emotion::Human);
}
void Opening_0::ShowRightSoldierEmotionDots() {
    Emote(_rightSoldier.Get(), Emotion::Dots);
}
// Starts with RIGHT where the left soldier starts with LEFT, so the two mirror each other when run
// together; both look UP second and finish on DOWN.
Routine Opening_0::SeeAroundRightSoldier() {
    return SeeAround(_rightSoldier, {Dir::RIGHT, Dir::UP, Dir::LEFT, Dir::DOWN});
}

void Opening_0::MoveKanshinin() {
    Npc* watcher = _kanshinin.Get();
    if (!watcher)
        return;
    // Activated before the walk starts, so the character is present in the scene from the first
    // step of the move.
    watcher->gameObject()->SetActive(true);
    StartCoroutine(watcher->MoveY(KANSHININ_TARGET_Y, Character::Speed::SLOW));
}

// The first of two fog steps: it passes 0.5 where ShowSmokeLevel2 passes 1, with the same first
// argument of 3.
void Opening_0::ShowSmokeLevel1() {
    if (Smoke* smoke = _smoke.Get())
        smoke->Fadein(3, 0.5f);
}

void Opening_0::ShowSmokeLevel2() {
    // The music and the fog are handled independently, so a missing audio manager does not keep
    // the fog from coming, nor the other way round.
    if (auto* audio = AudioManager::Instance())
        audio->StopBGM(5);
    if (Smoke* smoke = _smoke.Get())
        smoke->Fadein(3, 1);
}

// The last step of the scene, called by the dialogue and not by StartUp, so the cut-scene moves on
// only when the block gets here. The next scene is entered at its OPENING_1_INIT position, facing
// up.
void Opening_0::EndOpening() {
    MoveOn(SceneName::OPENING_1, CharacterPosition::OPENING_1_INIT, Dir::UP, NEXT_COVER, NEXT_INTERVAL);
}

} // namespace qh
