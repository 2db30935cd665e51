#include "game/stage/HouseScenes.h"

#include "engine/content/MapError.h"
#include "engine/content/MapObject.h"
#include "engine/content/MapSceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/CharacterBuilder.h"
#include "game/actors/Npc.h"
#include "game/actors/PixelObjectBase.h"
#include "game/core/SceneName.h"
#include "game/stage/BrokenHouse.h"
#include "game/stage/ChiefHouse_1F.h"
#include "game/stage/ChiefHouse_2F.h"
#include "game/stage/FamilyHouse.h"
#include "game/stage/CarpenterHouse.h"
#include "game/stage/FighterHouse.h"
#include "game/stage/OldPairHouse.h"
#include "game/stage/PlayerHouse.h"
#include "game/stage/WitchHouse.h"

#include <optional>
#include <vector>

namespace qh {
namespace {

std::optional<CharacterDirection> Facing(const std::string& name) {
    if (name.empty() || name == "DOWN")
        return CharacterDirection::DOWN;
    if (name == "UP")
        return CharacterDirection::UP;
    if (name == "RIGHT")
        return CharacterDirection::RIGHT;
    if (name == "LEFT")
        return CharacterDirection::LEFT;
    return std::nullopt;
}

std::string Where(const GameObject& go) {
    return "object '" + go.name() + "'";
}

// The figure's parts go straight onto the zone's object: the villager and its talk zone are one
// object, shown and hidden together.
void BuildVillager(MapSceneContext& ctx, GameObject& go, const MapObject& data) {
    const MapProperties& p = data.props();
    auto facing = Facing(p.GetString("facing"));
    if (!facing)
        throw MapError(ctx.mapPath(),
                       Where(go) + ": facing '" + p.GetString("facing") + "' is not DOWN, UP, RIGHT or LEFT");
    CharacterBuildOptions options;
    options.pixelSnap = false;
    GameObject* parts = CharacterBuilder::BuildTree(
        ctx.scene(), go.name() + "Parts", p.GetString("character"), go.transform().position(), &go, options);
    std::vector<Transform*> children = parts->transform().children();
    for (Transform* child : children)
        child->SetParent(&go.transform(), true);
    Destroy(parts);
    go.AddComponent<PixelObjectBase>();

    // On a child of its own, so the hero bumping into it is no message for the talk zone.
    GameObject* solid = ctx.scene().CreateObject("Solid", &go);
    auto* body = solid->AddComponent<BoxCollider2D>();
    // Reaching a little below the feet, so the hero standing in front does not hide the figure.
    body->size = {p.GetFloat("bodyWidth", 12), p.GetFloat("bodyHeight", 16)};
    body->offset = {0, body->size.y / 2 - p.GetFloat("bodyBelowFeet", 8)};

    auto* npc = go.AddComponent<Npc>();
    npc->ChangeDirection(*facing);
}

void BuildPicture(MapSceneContext& ctx, GameObject& go, const MapObject& data) {
    Vec3 at = go.transform().position();
    // The sheets' pivot is the top of their last pixel row.
    at.y += -data.size.y / 2 + 1;
    GameObject* picture = CharacterBuilder::CreateAnimated(
        ctx.scene(), "Sprite", std::string("Sprites/Objects/") + data.props().GetString("sprite"), at, &go,
        "Default");
    if (auto* sprite = picture->GetComponent<SpriteRenderer>())
        sprite->sortingOrder = data.props().GetInt("order", 0);
}

// Effects loop (or play once and hold their last picture) each time they are shown. They belong
// to the room: drawn among its furniture by depth, under the characters standing in front.
void BuildEffect(MapSceneContext& ctx, GameObject& go, const MapObject& data) {
    CharacterBuilder::CreateAnimated(ctx.scene(), "Sprite",
                                     std::string(CharacterBuilder::EFFECT_SHEETS) + data.props().GetString("effect"),
                                     go.transform().position(), &go, "Default");
}

} // namespace

void HouseScenes::BuildCast(MapSceneContext& ctx) {
    std::vector<GameObject*> objects = ctx.objects();
    for (GameObject* go : objects) {
        auto* data = go->GetComponent<MapObject>();
        if (!data)
            continue;
        if (data->props().Has("character"))
            BuildVillager(ctx, *go, *data);
        else if (data->props().Has("sprite"))
            BuildPicture(ctx, *go, *data);
        else if (data->props().Has("effect"))
            BuildEffect(ctx, *go, *data);
    }
    ctx.AttachToNamedParents();
}

void RegisterHouseScenes(SceneManager& scenes) {
    Stage::RegisterScene<PlayerHouse>(scenes, SceneName::PLAYER_HOUSE);
    Stage::RegisterScene<FighterHouse>(scenes, SceneName::FIGHTER_HOUSE);
    Stage::RegisterScene<OldPairHouse>(scenes, SceneName::OLD_PAIR_HOUSE);
    Stage::RegisterScene<FamilyHouse>(scenes, SceneName::FAMILY_HOUSE);
    Stage::RegisterScene<WitchHouse>(scenes, SceneName::WITCH_HOUSE);
    Stage::RegisterScene<CarpenterHouse>(scenes, SceneName::CARPENTER_HOUSE);
    Stage::RegisterScene<ChiefHouse_1F>(scenes, SceneName::CHIEF_HOUSE_1F);
    Stage::RegisterScene<ChiefHouse_2F>(scenes, SceneName::CHIEF_HOUSE_2F);
    Stage::RegisterScene<BrokenHouse>(scenes, SceneName::BROKEN_HOUSE);
}

} // namespace qh
