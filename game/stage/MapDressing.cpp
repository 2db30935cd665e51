/*
 * Turns the plain objects of a map into villagers, pictures and fog by reading their properties.
 * Dress goes through the objects once, picks a builder by "kind", and ties riders to their parents
 * at the end, when all of them have been built. Stages must call it before binding Npc or Smoke
 * references, because those components are added here. A wrong value throws a MapError naming the
 * map and the object, so the mistake shows while the scene is being built.
 */
#include "game/stage/MapDressing.h"

#include "engine/content/MapError.h"
#include "engine/content/MapObject.h"
#include "engine/content/MapSceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "game/actors/Blinker.h"
#include "game/actors/CharacterBuilder.h"
#include "game/actors/Npc.h"
#include "game/actors/PixelObjectBase.h"
#include "game/actors/RoopEmotions.h"
#include "game/events/EventReaction.h"
#include "game/events/SearchEvent.h"
#include "game/stage/Smoke.h"

#include <optional>
#include <string>

namespace qh {
namespace {

using Status = Character::Status;

// A missing direction means DOWN. Anything else must match exactly: "down" gives no value, and
// DressNpc then throws.
std::optional<CharacterDirection> ParseDirection(const std::string& s) {
    if (s == "DOWN" || s.empty())
        return CharacterDirection::DOWN;
    if (s == "UP")
        return CharacterDirection::UP;
    if (s == "RIGHT")
        return CharacterDirection::RIGHT;
    if (s == "LEFT")
        return CharacterDirection::LEFT;
    return std::nullopt;
}

std::optional<RoopEmotions::Type> ParseBalloon(const std::string& s) {
    if (s.empty())
        return RoopEmotions::Type::Question;
    // Compares with the name of each type from 0 up to TYPE_COUNT, so the enum's values have to
    // run without gaps.
    for (int i = 0; i < RoopEmotions::TYPE_COUNT; ++i)
        if (s == RoopEmotions::TypeName((RoopEmotions::Type)i))
            return (RoopEmotions::Type)i;
    return std::nullopt;
}

std::string Where(const MapObject& data) {
    return "object '" + data.objectName + "' (id " + std::to_string(data.id) + ")";
}

void AddPicture(GameObject* go, const std::string& sheetPath, const std::string& layer, int order,
                const std::string& mapPath, const MapObject& data) {
    // Loaded before any component is added, so a missing sheet throws with the object still
    // untouched.
    auto sheet = SpriteSheet::Load(sheetPath);
    if (!sheet)
        throw MapError(mapPath, Where(data) + ": no sprite sheet '" + sheetPath + "'");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSortingLayer(layer);
    sr->sortingOrder = order;
    go->AddComponent<Animator>()->SetSheet(sheet);
}

BoxCollider2D* AddBox(GameObject* go, Vec2 size, Vec2 offset, bool trigger) {
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    box->isTrigger = trigger;
    box->density = 0.f;
    return box;
}

// A search zone on `go` whose reaction calls the object's "operation" property.
void AddSearchZone(GameObject* go, const MapObject& data, Vec2 size, Vec2 offset,
                   const std::string& mapPath) {
    // Checked first, so an unknown balloon leaves no half-made zone behind.
    auto balloon = ParseBalloon(data.props().GetString("balloon"));
    if (!balloon)
        throw MapError(mapPath,
                       Where(data) + ": balloon '" + data.props().GetString("balloon") + "' is unknown");
    AddBox(go, size, offset, true);
    auto* zone = go->AddComponent<SearchEvent>();
    zone->EmotionType = *balloon;
    // The property may hold several names; each becomes an operation of the same zone, in the
    // order written.
    for (auto& op : EventReaction::SplitNames(data.props().GetString("operation")))
        zone->Event().AddOperation(op);
}

// A villager built on its map object itself, so that hiding or moving the villager takes its
// talk zone along: the zone is the object's trigger; the solid feet sit on a child, so the hero's
// hit zone touching them does not count as entering the zone.
void DressNpc(MapSceneContext& ctx, GameObject* go, const MapObject& data) {
    Scene& scene = ctx.scene();
    const MapProperties& p = data.props();
    std::string sheet = p.GetString("sheet");
    auto direction = ParseDirection(p.GetString("direction"));
    // An empty sheet is an error, but an empty direction is not, as it has already become DOWN.
    if (sheet.empty() || !direction)
        throw MapError(ctx.mapPath(), Where(data) + ": a villager needs a sheet and a direction");
    // The shadow shares the body's layer and has order -1 against the body's 0, so it is drawn
    // underneath.
    GameObject* shadow = scene.CreateObject(Character::SHADOW, go);
    AddPicture(shadow, CharacterBuilder::SHADOW_SHEET, "Character", -1, ctx.mapPath(), data);
    GameObject* body = scene.CreateObject(Character::BODY, go);
    std::string sheetPath = std::string(CharacterBuilder::CHARACTER_SHEETS) + sheet;
    AddPicture(body, sheetPath, "Character", 0, ctx.mapPath(), data);
    body->AddComponent<Blinker>();
    // Needs no null test: AddPicture has just loaded the same path and throws when there is no
    // sheet.
    auto loaded = SpriteSheet::Load(sheetPath);
    // Puts the balloons one unit above the top of the frame. A frame 24 pixels high at 16 pixels
    // per unit gives 1.5 + 1 = 2.5; the cast keeps the fraction.
    CharacterBuilder::AddOnceEmotions(scene, go, (float)loaded->frameHeight / loaded->pixelsPerUnit + 1);
    go->AddComponent<PixelObjectBase>();
    GameObject* feet = scene.CreateObject("Feet", go);
    // The offset is the box's centre, so the feet cover -7 to 7 across and 0 to 8 upwards from the
    // object's point.
    AddBox(feet, {14, 8}, {0, 4}, false);
    // The default zone covers -14 to 14 across and -7 to 23 upwards, which is 7 beyond the feet on
    // both sides and below. A hero stopped by the feet can therefore still be inside the zone.
    if (p.Has("operation"))
        AddSearchZone(go, data, {p.GetFloat("zoneW", 28), p.GetFloat("zoneH", 30)},
                      {0, p.GetFloat("zoneY", 8)}, ctx.mapPath());
    auto* npc = go->AddComponent<Npc>();
    npc->ChangeDirection(*direction);
    // Only the exact word IDLE gives the idle status; any other value, or none, gives WALK.
    npc->ChangeStatus(p.GetString("status", "WALK") == "IDLE" ? Status::IDLE : Status::WALK);
}

// A picture of Sprites/... on a point: its pivot stands on the point; optional solid footprint
// and a search zone riding on it (gone when the picture is hidden).
void DressSprite(MapSceneContext& ctx, GameObject* go, const MapObject& data) {
    const MapProperties& p = data.props();
    AddPicture(go, p.GetString("sheet"), p.GetString("layer", "Default"), p.GetInt("order", 0), ctx.mapPath(),
               data);
    // The Animator is there because AddPicture has just added it.
    if (p.Has("state"))
        go->GetComponent<Animator>()->Play(p.GetString("state"));
    // The presence of bodyW alone decides whether the picture is solid.
    if (p.Has("bodyW"))
        AddBox(go, {p.GetFloat("bodyW"), p.GetFloat("bodyH")}, {0, p.GetFloat("bodyY")}, false);
    if (p.Has("operation")) {
        // The reverse of a villager: here the solid box is on the object and the zone on the
        // child. Either way the two boxes are kept on separate objects.
        GameObject* zone = ctx.scene().CreateObject(go->name() + "Zone", go);
        AddSearchZone(zone, data, {p.GetFloat("zoneW", 24), p.GetFloat("zoneH", 24)},
                      {0, p.GetFloat("zoneY", 6)}, ctx.mapPath());
    }
}

// The layer that is drawn sits on a child, while Smoke sits on the map object, where a stage can
// bind it by the object's name.
void DressFog(MapSceneContext& ctx, GameObject* go, const MapObject& data) {
    GameObject* fog = ctx.scene().CreateObject("Fog", go);
    auto* layer = fog->AddComponent<Smoke::Layer>();
    layer->material = Smoke::SharedMaterial(data.props().GetString("sheet", Smoke::DEFAULT_TEXTURE));
    go->AddComponent<Smoke>()->_smoke = fog;
}

} // namespace

void MapDressing::Dress(MapSceneContext& ctx) {
    for (GameObject* go : ctx.objects()) {
        auto* data = go->GetComponent<MapObject>();
        if (!data)
            continue;
        // Objects without a kind are left as they are; a misspelt kind stops the build instead of
        // leaving something out unnoticed.
        std::string kind = data->props().GetString("kind");
        if (kind == "Npc")
            DressNpc(ctx, go, *data);
        else if (kind == "Sprite")
            DressSprite(ctx, go, *data);
        else if (kind == "Fog")
            DressFog(ctx, go, *data);
        else if (!kind.empty())
            throw MapError(ctx.mapPath(), Where(*data) + ": unknown kind '" + kind + "'");
    }
    // Things that ride on another object (the stall on its keeper, a zone on its wall).
    ctx.AttachToNamedParents();
}

} // namespace qh
