#pragma once
#include "engine/render/Sprite.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace qh {

// A call made by name when a clip reaches a frame. A frame equal to the clip's frame count means
// "when the clip has played through".
struct AnimationEvent {
    int frame = 0;
    std::string function;
};

// One named animation state: frames of its sheet played at a rate, once or looping.
struct AnimationClip {
    std::string name;
    std::vector<int> frames;
    float fps = 8.f;
    bool loop = true;
    std::vector<AnimationEvent> events;

    float Length() const { return fps > 0 ? (float)frames.size() / fps : 0.f; }
};

// Frames of one size in a grid over one picture, with the animation states over them. The
// format is the one the art tools write next to each sheet picture (<path>.json):
//   {"image", "frameWidth", "frameHeight", "columns", "frameCount", "pivot": {"x", "y"},
//    "pixelsPerUnit", "defaultState",
//    "states": {"<name>": {"frames": [..], "fps", "loop", "events": [{"frame", "function"}]}}}
class SpriteSheet {
public:
    // By resource path without extension ("Sprites/Characters/Hero"); loaded once and shared.
    // Null when the description is missing or unreadable (reported once).
    static std::shared_ptr<const SpriteSheet> Load(const std::string& path);
    // From a parsed description; `imagePath` is where its picture is. Throws on a bad one.
    static std::shared_ptr<SpriteSheet> FromJson(const nlohmann::json& j, const std::string& imagePath);
    static void ClearCache();

    int frameWidth = 0, frameHeight = 0, columns = 1, frameCount = 0;
    Vec2 pivot{};
    float pixelsPerUnit = 1.f;
    std::string imagePath;
    std::string defaultState;
    std::vector<AnimationClip> states;

    const AnimationClip* Find(const std::string& state) const;
    Sprite Frame(int index) const;
    // The same, written over `sprite` (its picture name keeps its storage: no allocation per frame).
    void ShowFrame(int index, Sprite& sprite) const;
};

} // namespace qh
