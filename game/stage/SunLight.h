#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderable.h"
#include "engine/tween/TweenManager.h"
#include "game/stage/OverlayMaterial.h"

#include <memory>
#include <string>

namespace qh {

class Scene;

// Light falling into a clearing once the haze has gone: one picture stretched over the whole
// view, above everything of the world. Like the fog it fades through its shared material, and a
// new light starts unseen.
class SunLight : public Component {
public:
    static constexpr const char* DEFAULT_TEXTURE = "Sprites/Effects/SunLight";

    // Draws a material stretched over the screen.
    class Glow : public Component, public Renderable {
    public:
        std::shared_ptr<OverlayMaterial> material;
        std::string sortingLayer = "Foreground";
        int sortingOrder = 10;

        void Render(RenderQueue& queue) override;
    };

    // A light object under `parent`, the Glow and the SunLight on it.
    static SunLight* Create(Scene& scene, const std::string& name, GameObject* parent = nullptr,
                            const std::string& texture = DEFAULT_TEXTURE);

    void SetAlpha(float alpha);
    // Both tween the opacity to `alpha` over `duration` seconds with the default ease.
    void Fadein(float duration, float alpha);
    void Fadeout(float duration, float alpha);
    float Alpha() const;
    Glow* LightGlow() const { return _renderer.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void TakeRenderer();
    void FadeTo(float duration, float alpha);

    Handle<Glow> _renderer;
    TweenPtr _fade;
};

} // namespace qh
