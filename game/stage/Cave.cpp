/*
 * Builds a cave with a floor puzzle and carries out what follows from solving it.
 * RegisterCaveScene makes the map's switch type known, MakeFloorSwitch turns each such map object
 * into a working switch, and Bind adds the controller and hands it the five switches. A solving
 * step travels from the switch to the controller and on to InactiveBlockEvent, which records the
 * quest and starts the dialogue. The block itself goes later, through InactiveBlock. On a later
 * visit SetUp restores the solved state directly from the quests.
 */
#include "game/stage/Cave.h"

#include "engine/content/MapError.h"
#include "engine/content/MapObject.h"
#include "engine/content/MapObjectTypes.h"
#include "engine/content/MapSceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AUDIO.h"
#include "game/audio/AudioManager.h"
#include "game/save/ItemName.h"
#include "game/save/QuestName.h"
#include "game/stage/CaveFloorSwitch.h"
#include "game/stage/CaveFloorSwitchController.h"
#include "game/stage/HouseScenes.h"

namespace qh {
namespace {

// Names the faulty object in map errors: a switch CenterSwitch with id 7 reads as "object
// 'CenterSwitch' (id 7)".
std::string Where(const GameObject& go, const MapObject& data) {
    return "object '" + go.name() + "' (id " + std::to_string(data.id) + ")";
}

// LoadImage reports a failure with an invalid sprite. Here that becomes a MapError, so a bad path
// stops the building of the map instead of leaving a switch without a picture. The caller supplies
// the place, because both single objects and the map itself name pictures.
Sprite RequireImage(MapSceneContext& ctx, const std::string& where, const std::string& sheetPath) {
    Sprite image = CaveFloorSwitchController::LoadImage(sheetPath);
    if (!image.Valid())
        throw MapError(ctx.mapPath(), where + ": no switch picture '" + sheetPath + "'");
    return image;
}

// A switch of the map: its zone (the object's trigger), its picture lying flat on the zone, tinted
// as the map says until the first step, and the colour that solves it.
void MakeFloorSwitch(GameObject& go, const MapObject& data, MapSceneContext& ctx) {
    const MapProperties& p = data.props();
    // NONE is a valid target: such a switch counts as correct before it is touched, and again
    // after each full round of four steps.
    auto target = CaveFloorSwitch::Parse(p.GetString("correctColor"));
    if (!target)
        throw MapError(ctx.mapPath(), Where(go, data) + ": correctColor '" + p.GetString("correctColor") +
                                          "' is not NONE, RED, YELLOW or GREEN");
    auto* sprite = go.AddComponent<SpriteRenderer>();
    sprite->sprite = RequireImage(ctx, Where(go, data), p.GetString("image"));
    // The tint is only for show. The switch counts as NONE whatever colour the map gives it, so
    // its first step turns it RED.
    sprite->color = p.GetColor("tint", CaveFloorSwitch::COLOR_NONE);
    sprite->SetSortingLayer(p.GetString("layer", "Default"));
    sprite->sortingOrder = p.GetInt("order", 0);
    // The renderer has to be on the object by the time the switch wakes, since Awake looks it up
    // there. Awake resets the current colour but leaves the target set here alone.
    go.AddComponent<CaveFloorSwitch>()->_correctColor = *target;
}

// Accepts null, so callers can pass a scene pointer without checking it first.
void Hide(GameObject* object) {
    if (object)
        object->SetActive(false);
}

} // namespace

void Cave::RegisterOperations() {
    const std::pair<const char*, void (Cave::*)()> plain[] = {
        {"女の子1と話す", &Cave::女の子1と話す},
        {"女の子2と話す", &Cave::女の子2と話す},
        {"男の子と話す", &Cave::男の子と話す},
        {"タルを調べる", &Cave::タルを調べる},
        {"つぼを調べる", &Cave::つぼを調べる},
        {"ねこじゃらしを調べる", &Cave::ねこじゃらしを調べる},
        {"GetNekojarashi", &Cave::GetNekojarashi},
        {"DestroyNekojarashi", &Cave::DestroyNekojarashi},
        {"InactiveBlockEvent", &Cave::InactiveBlockEvent},
        {"CompleteTrick", &Cave::CompleteTrick},
    };
    // The member pointer is copied into the lambda. The table is local to this method, so a
    // reference into it would dangle by the time the operation runs.
    for (auto& [name, fn] : plain)
        AddOperation(name, [this, fn = fn] { (this->*fn)(); });
    // Kept out of the table because it returns a Routine, which the void method pointers cannot
    // hold.
    AddRoutineOperation("InactiveBlock", [this] { return InactiveBlock(); });
}

void Cave::Bind(MapSceneContext& ctx) {
    HouseScenes::BuildCast(ctx);
    ctx.Bind(_block, "Block", SCENE);
    ctx.Bind(_nekojarashi, "Nekojarashi", SCENE);
    BindPuzzle(ctx);
}

// The puzzle sits on this object; the switches find it when it wakes, after the binding.
void Cave::BindPuzzle(MapSceneContext& ctx) {
    auto* puzzle = gameObject()->AddComponent<CaveFloorSwitchController>();
    ctx.Bind(puzzle->_upperLeft, "UpperLeftSwitch", SCENE);
    ctx.Bind(puzzle->_upperRight, "UpperRightSwitch", SCENE);
    ctx.Bind(puzzle->_center, "CenterSwitch", SCENE);
    ctx.Bind(puzzle->_lowerLeft, "LowerLeftSwitch", SCENE);
    ctx.Bind(puzzle->_lowerRight, "LowerRightSwitch", SCENE);
    // These two pictures are properties of the whole map and shared by the switches. Each switch's
    // own "image" property is only what it shows until it is first pressed or released.
    const MapProperties& p = ctx.map().properties;
    puzzle->_notPressedImage = RequireImage(ctx, "the map", p.GetString("notPressedImage"));
    puzzle->_pressedImage = RequireImage(ctx, "the map", p.GetString("pressedImage"));
}

void Cave::SetUp() {
    // Restores the result without replaying it: no sound, no pause, no dialogue, and the quest is
    // not completed again. This must come after the puzzle and its switches have woken, because
    // their Awake methods reopen the puzzle and set the colours back to NONE.
    if (HasCompletedQuest(QuestName::ひみつきちの仕掛けをクリアした)) {
        CompleteTrick();
        Hide(_block);
    }
    if (HasCompletedQuest(QuestName::ねこじゃらしを手に入れた))
        DestroyNekojarashi();
}

// Null until BindPuzzle has added the controller to this object.
CaveFloorSwitchController* Cave::Puzzle() const {
    return gameObject()->GetComponent<CaveFloorSwitchController>();
}

void Cave::GetNekojarashi() {
    GetItem(ItemName::ねこじゃらし, true);
    CompleteQuest(QuestName::ねこじゃらしを手に入れた);
}

void Cave::DestroyNekojarashi() {
    Hide(_nekojarashi);
}

Routine Cave::InactiveBlock() {
    // The sound starts first and the block stays visible for 1.5 s under it. Without an audio
    // manager the pause is the same.
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(AUDIO::SE_EFFECT_BLOCK);
    co_await Wait(1.5f);
    Hide(_block);
}

// No dialogue variable: the cave's blocks never ask, the village and the forest read the quest.
void Cave::InactiveBlockEvent() {
    // The quest is recorded before the dialogue starts, so the solution does not depend on how the
    // dialogue goes. The block is left standing here; InactiveBlock removes it.
    CompleteQuest(QuestName::ひみつきちの仕掛けをクリアした);
    FlowchartStart(TRICK_CLEAR, true, true);
}

// Only settles the switches. It neither records the quest nor hides the block, and a repeated call
// leaves the same state.
void Cave::CompleteTrick() {
    if (CaveFloorSwitchController* puzzle = Puzzle())
        puzzle->CompleteTrick();
}

void RegisterCaveScene(SceneManager& scenes) {
    // The check lets this function run more than once without registering the type twice. The type
    // has to be known before a cave map is read, as the map's switches are built through it.
    if (!MapObjectTypes::Has("CaveFloorSwitch"))
        MapObjectTypes::Register("CaveFloorSwitch", MakeFloorSwitch);
    Stage::RegisterScene<Cave>(scenes, Cave::SCENE);
}

} // namespace qh
