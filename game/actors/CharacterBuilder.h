#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <string>

namespace qh {

class Scene;

// What a built character gets besides its body.
struct CharacterBuildOptions {
    bool shadow = true;
    bool onceEmotions = true;
    bool roopEmotions = false;
    bool pixelSnap = true;
};

// Lays out character and effect objects the way the character templates do, from the sprite
// sheets below "Sprites/": root (position, pixel snapper) with "Body" (sprite, animator,
// blinker), "Shadow" and "OnceEmotions" (the twelve one-shot balloons, hidden); the hero also
// gets "RoopEmotions". The character component goes on last, so it finds its children.
class CharacterBuilder {
public:
    using Options = CharacterBuildOptions;

    // `sheet` names a sheet below Sprites/Characters ("Hero", "Chief").
    static GameObject* BuildTree(Scene& scene, const std::string& name, const std::string& sheet,
                                 Vec3 position, GameObject* parent, const Options& options);
    static GameObject* BuildTree(Scene& scene, const std::string& name, const std::string& sheet,
                                 Vec3 position, GameObject* parent = nullptr) {
        return BuildTree(scene, name, sheet, position, parent, Options{});
    }

    template <class T>
    static T* Create(Scene& scene, const std::string& name, const std::string& sheet, Vec3 position,
                     GameObject* parent = nullptr, const Options& options = Options{}) {
        return BuildTree(scene, name, sheet, position, parent, options)->AddComponent<T>();
    }

    static GameObject* AddOnceEmotions(Scene& scene, GameObject* root, float height);
    static GameObject* AddRoopEmotions(Scene& scene, GameObject* root, float height);

    // A sprite object playing a sheet (full resource path, "Sprites/Effects/Fire"), on a layer.
    static GameObject* CreateAnimated(Scene& scene, const std::string& name, const std::string& sheetPath,
                                      Vec3 position, GameObject* parent = nullptr,
                                      const std::string& sortingLayer = "Effect");
    // An effect from Sprites/Effects; a one-shot one removes itself when it has played through.
    static GameObject* CreateEffect(Scene& scene, const std::string& name, const std::string& effect,
                                    Vec3 position, GameObject* parent = nullptr);

    static constexpr const char* CHARACTER_SHEETS = "Sprites/Characters/";
    static constexpr const char* SHADOW_SHEET = "Sprites/Characters/Shadow";
    static constexpr const char* BALLOON_SHEETS = "Sprites/Balloons/";
    static constexpr const char* ROOP_BALLOON_SHEETS = "Sprites/Balloons/Roop/";
    static constexpr const char* EFFECT_SHEETS = "Sprites/Effects/";
};

} // namespace qh
