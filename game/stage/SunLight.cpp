/*
 * Fades one screen-wide picture in and out. Create builds the object, TakeRenderer links the light
 * to its Glow and makes it invisible, and FadeTo tweens the material's alpha. Glow::Render reads
 * that same alpha whenever it draws, so the material is all that joins the fade to the picture.
 */
#include "game/stage/SunLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteTextureCache.h"

namespace qh {

SunLight* SunLight::Create(Scene& scene, const std::string& name, GameObject* parent, const std::string& texture) {
    GameObject* go = scene.CreateObject(name, parent);
    // The Glow goes on before the SunLight, because TakeRenderer looks it up on the same object
    // and may run from Awake.
    go->AddComponent<Glow>()->material = OverlayMaterial::Shared(texture);
    auto* light = go->AddComponent<SunLight>();
    // Made outside a scene build, it has woken already: take the renderer now.
    light->TakeRenderer();
    return light;
}

void SunLight::Awake() {
    TakeRenderer();
}

void SunLight::TakeRenderer() {
    _renderer.Reset(gameObject()->GetComponent<Glow>());
    SetAlpha(0);
}

void SunLight::OnDestroy() {
    if (_fade)
        _fade->Kill(false);
}

void SunLight::SetAlpha(float alpha) {
    if (Glow* g = _renderer.Get())
        OverlayMaterial::SetAlpha(g->material.get(), alpha);
}

float SunLight::Alpha() const {
    Glow* g = _renderer.Get();
    return g && g->material ? g->material->color.a : 0.f;
}

void SunLight::Fadein(float duration, float alpha) {
    FadeTo(duration, alpha);
}

void SunLight::Fadeout(float duration, float alpha) {
    FadeTo(duration, alpha);
}

void SunLight::FadeTo(float duration, float alpha) {
    Glow* g = _renderer.Get();
    if (!g || !g->material)
        return;
    // Stop the running tween first, or two would write the same alpha.
    if (_fade)
        _fade->Kill(false);
    _fade = OverlayMaterial::FadeTo(g->material, alpha, duration, gameObject()->LifeToken());
}

void SunLight::Glow::Render(RenderQueue& queue) {
    qh::Renderer* renderer = qh::Renderer::Current();
    // At an alpha of 0.001 or less nothing is queued, so a light faded to 0 costs no draw.
    if (!renderer || !material || material->color.a <= 0.001f)
        return;
    const Texture* tex = SpriteTextureCache::Instance().Get(material->texture);
    if (!tex)
        return;
    DrawKey key;
    key.space = 0;
    key.sortingLayer = SortingLayers::IdOf(sortingLayer);
    key.order = sortingOrder;
    DrawCalls::TexturedRect(queue, key, tex, PixelRect{0, 0, renderer->width(), renderer->height()},
                            material->color);
}

} // namespace qh
