#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/render/TiledPicture.h"
#include "engine/tween/TweenManager.h"
#include "game/stage/OverlayMaterial.h"

#include <memory>
#include <string>

namespace qh {

class GameObject;
class Scene;

// The drifting fog over a place: a tileable picture drawn over the whole view, its texture offset
// scrolled with the game's clock. Fades change the shared material, so every layer that draws
// the same picture fades together.
class Smoke : public Component {
public:
    static constexpr const char* DEFAULT_TEXTURE = "Sprites/Effects/Fog";

    using Material = OverlayMaterial;
    static std::shared_ptr<Material> SharedMaterial(const std::string& texture) {
        return OverlayMaterial::Shared(texture);
    }

    // Draws a material tiled over the main camera's view, above the characters. At a scale where
    // a tile covers whole screen pixels the tiling is kept as one texture and only scrolled.
    class Layer : public Component, public Renderable {
    public:
        std::shared_ptr<Material> material;
        std::string sortingLayer = "Foreground";
        int sortingOrder = 0;
        float unitsPerTexel = 3.f; // world size of one picture pixel

        void Render(RenderQueue& queue) override;
        const TiledPicture& tiling() const { return _tiling; }

    private:
        TiledPicture _tiling;
    };

    float _scrollSpeedX = 0.05f; // texture widths per second
    float _scrollSpeedY = 0.05f;
    GameObject* _smoke = nullptr; // the object whose layer draws the fog

    // A fog object under `parent`: the Smoke on it, its Layer on the child "Fog". Starts hidden.
    static Smoke* Create(Scene& scene, const std::string& name, GameObject* parent = nullptr,
                         const std::string& texture = DEFAULT_TEXTURE);

    void SetAlpha(float alpha);
    // Both tween the opacity to `alpha` over `duration` seconds with the default ease.
    void Fadein(float duration, float alpha);
    void Fadeout(float duration, float alpha);
    float Alpha() const;
    Vec2 TextureOffset() const;
    Layer* FogLayer() const { return _renderer.Get(); }

    // The offset at `time` seconds: each coordinate time × speed, wrapped into [0, 1).
    static Vec2 OffsetAt(double time, float speedX, float speedY);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The layer of `_smoke`, and the opacity back to 0 (what a new fog starts with).
    void TakeLayer();
    void FadeTo(float duration, float alpha);
    Material* TheMaterial() const;

    Handle<Layer> _renderer;
    TweenPtr _fade;
};

} // namespace qh
