/*
 * Assembles characters and effects from sprite sheets as small object trees. BuildTree makes the
 * root, then the shadow, the body and the balloon sets, using the child names that Character
 * searches for later. AddSprite gives each picture its renderer and animator. CreateEffect builds
 * on CreateAnimated and adds what a one-shot effect needs to remove itself.
 */
#include "game/actors/CharacterBuilder.h"

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "game/actors/AnimDestroy.h"
#include "game/actors/Blinker.h"
#include "game/actors/Character.h"
#include "game/actors/OnceEmotions.h"
#include "game/actors/PixelObjectBase.h"
#include "game/actors/RoopEmotions.h"

namespace qh {
namespace {

SpriteRenderer* AddSprite(GameObject* go, const std::string& sheetPath, const std::string& layer, int order) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSortingLayer(layer);
    sr->sortingOrder = order;
    auto sheet = SpriteSheet::Load(sheetPath);
    auto* anim = go->AddComponent<Animator>();
    anim->SetSheet(sheet);
    return sr;
}

// Frame height in world units, used to place balloons: a 32 pixel frame at 1 pixel per unit gives
// 32. The fallback stands in when the sheet does not load.
float SheetHeight(const std::string& sheetPath, float fallback) {
    auto sheet = SpriteSheet::Load(sheetPath);
    return sheet ? (float)sheet->frameHeight / sheet->pixelsPerUnit : fallback;
}

} // namespace

GameObject* CharacterBuilder::BuildTree(Scene& scene, const std::string& name, const std::string& sheet,
                                        Vec3 position, GameObject* parent, const Options& options) {
    GameObject* root = scene.CreateObject(name, parent);
    root->transform().SetPosition(position);
    std::string bodySheet = CHARACTER_SHEETS + sheet;
    if (options.shadow) {
        GameObject* shadow = scene.CreateObject(Character::SHADOW, root);
        // Below every body of the layer, whatever their heights.
        AddSprite(shadow, SHADOW_SHEET, "Character", -1);
    }
    GameObject* body = scene.CreateObject(Character::BODY, root);
    AddSprite(body, bodySheet, "Character", 0);
    body->AddComponent<Blinker>();
    // Balloons sit one unit above the top of the body frame: at 33 for a 32 unit frame, at 25 when
    // the sheet is missing.
    float head = SheetHeight(bodySheet, 24) + 1;
    if (options.onceEmotions)
        AddOnceEmotions(scene, root, head);
    if (options.roopEmotions)
        AddRoopEmotions(scene, root, head);
    if (options.pixelSnap)
        root->AddComponent<PixelObjectBase>();
    return root;
}

GameObject* CharacterBuilder::AddOnceEmotions(Scene& scene, GameObject* root, float height) {
    GameObject* set = scene.CreateObject(Character::ONCE_EMOTIONS, root);
    set->transform().SetLocalPosition({0, height, 0});
    // The type name serves both as the child's name and as the last part of its sheet path, so the
    // two must stay the same.
    for (int i = 0; i < OnceEmotions::TYPE_COUNT; ++i) {
        const char* type = OnceEmotions::TypeName((OnceEmotions::Type)i);
        GameObject* b = scene.CreateObject(type, set);
        AddSprite(b, std::string(BALLOON_SHEETS) + type, "Balloon", 0);
        b->SetActive(false);
    }
    // Added after the balloons, so they are already in place whenever the component looks for its
    // children.
    set->AddComponent<OnceEmotions>();
    return set;
}

GameObject* CharacterBuilder::AddRoopEmotions(Scene& scene, GameObject* root, float height) {
    GameObject* set = scene.CreateObject("RoopEmotions", root);
    set->transform().SetLocalPosition({0, height, 0});
    // One child per type, in enum order: the gallery picks a looping balloon by its position among
    // these children.
    for (int i = 0; i < RoopEmotions::TYPE_COUNT; ++i) {
        const char* type = RoopEmotions::TypeName((RoopEmotions::Type)i);
        GameObject* b = scene.CreateObject(type, set);
        // Order 1 puts the looping balloons above the one-shot ones, which use 0 on the same
        // layer.
        AddSprite(b, std::string(ROOP_BALLOON_SHEETS) + type, "Balloon", 1);
        b->SetActive(false);
    }
    set->AddComponent<RoopEmotions>();
    return set;
}

GameObject* CharacterBuilder::CreateAnimated(Scene& scene, const std::string& name,
                                             const std::string& sheetPath, Vec3 position, GameObject* parent,
                                             const std::string& sortingLayer) {
    GameObject* go = scene.CreateObject(name, parent);
    go->transform().SetPosition(position);
    AddSprite(go, sheetPath, sortingLayer, 0);
    return go;
}

GameObject* CharacterBuilder::CreateEffect(Scene& scene, const std::string& name, const std::string& effect,
                                           Vec3 position, GameObject* parent) {
    GameObject* go = CreateAnimated(scene, name, EFFECT_SHEETS + effect, position, parent, "Effect");
    auto* anim = go->GetComponent<Animator>();
    const SpriteSheet* sheet = anim ? anim->sheet() : nullptr;
    const AnimationClip* clip = sheet ? sheet->Find(sheet->defaultState) : nullptr;
    // Only an effect whose default clip plays once gets AnimDestroy. A looping one, or one without
    // a sheet or default clip, stays until something else removes it.
    if (clip && !clip->loop) {
        // The art gives one-shot effects no end event; the template adds it.
        bool hasEnd = false;
        // An end event already in the clip is kept as it is, so the finish is not signalled twice.
        // Otherwise the event goes one past the last frame index: at 6 for a clip of six frames.
        for (auto& e : clip->events)
            hasEnd = hasEnd || e.function == "OnAnimationFinish";
        if (!hasEnd)
            anim->AddEvent(clip->name, (int)clip->frames.size(), "OnAnimationFinish");
        go->AddComponent<AnimDestroy>();
    }
    return go;
}

} // namespace qh
