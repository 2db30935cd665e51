#include "game/stage/TestPlaceA.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/actors/CharacterBuilder.h"
#include "game/actors/Npc.h"

namespace qh {

void TestPlaceA::RegisterOperations() {
    AddOperation("村人と話す", [this] { 村人と話す(); });
    AddOperation("看板を調べる", [this] { 看板を調べる(); });
    AddOperation("花畑に入る", [this] { 花畑に入る(); });
    AddBalloonOperations("Villager", _villager, {OnceEmotions::Type::Heart, OnceEmotions::Type::Onpu});
    AddJumpOperation("JumpVillager", _villager, 2);
}

void TestPlaceA::Bind(MapSceneContext& ctx) {
    // The villager stands in its talk zone, feet a little below the zone's centre; its body keeps
    // the hero outside the figure.
    GameObject* zone = ctx.Require("Villager", "TestPlaceA");
    Vec3 at = zone->transform().position();
    _villager =
        CharacterBuilder::Create<Npc>(ctx.scene(), "VillagerFigure", "Daughter", {at.x, at.y - 8, 0}, zone);
    // Deep enough that the hero stops with the villager's face still in view.
    auto* body = _villager->gameObject()->AddComponent<BoxCollider2D>();
    body->size = {14, 14};
    body->offset = {0, 0};
}

void TestPlaceA::SetUp() {
    SyncQuestVariables({QUEST_TALKED});
}

} // namespace qh
