/*
 * Draws a scrolling picture as a grid of tiles over the main camera's view. Update writes the
 * offset into the material that layers of the same picture share, SetAlpha and the fades write its
 * opacity, and Layer::Render reads both when it draws. Create wires a fog made in code and Awake
 * one made by a scene; both reach the layer through TakeLayer.
 */
#include "game/stage/Smoke.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteTextureCache.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace qh {
namespace {

float Wrap01(double v) {
    // Unlike fmod, floor keeps negative values in range: -0.25 gives 0.75.
    double w = v - std::floor(v);
    // floor of a value just below an integer can round up to exactly 1 in float.
    float f = (float)w;
    return f >= 1.f ? 0.f : f;
}

} // namespace

Smoke* Smoke::Create(Scene& scene, const std::string& name, GameObject* parent, const std::string& texture) {
    GameObject* root = scene.CreateObject(name, parent);
    GameObject* fog = scene.CreateObject("Fog", root);
    auto* layer = fog->AddComponent<Layer>();
    layer->material = SharedMaterial(texture);
    auto* smoke = root->AddComponent<Smoke>();
    // Made outside a scene build, it has woken already: take the layer now.
    smoke->_smoke = fog;
    smoke->TakeLayer();
    root->SetActive(false);
    return smoke;
}

void Smoke::Awake() {
    TakeLayer();
}

void Smoke::TakeLayer() {
    if (_smoke)
        _renderer.Reset(_smoke->GetComponentInChildren<Layer>());
    // Without a layer there is no material and this does nothing. With one, it also hides the
    // other layers that draw the same picture.
    SetAlpha(0);
}

void Smoke::Update() {
    // The offset is computed from the clock and not added up, so several fogs sharing a material
    // at one speed write the same value instead of scrolling it faster.
    if (Layer* r = _renderer.Get(); r && r->material)
        r->material->offset = OffsetAt(Time::time(), _scrollSpeedX, _scrollSpeedY);
}

void Smoke::OnDestroy() {
    if (_fade)
        _fade->Kill(false);
}

Vec2 Smoke::OffsetAt(double time, float speedX, float speedY) {
    return {Wrap01(time * speedX), Wrap01(time * speedY)};
}

Smoke::Material* Smoke::TheMaterial() const {
    Layer* r = _renderer.Get();
    return r ? r->material.get() : nullptr;
}

void Smoke::SetAlpha(float alpha) {
    OverlayMaterial::SetAlpha(TheMaterial(), alpha);
}

float Smoke::Alpha() const {
    Material* m = TheMaterial();
    return m ? m->color.a : 0.f;
}

Vec2 Smoke::TextureOffset() const {
    Material* m = TheMaterial();
    return m ? m->offset : Vec2{};
}

void Smoke::Fadein(float duration, float alpha) {
    FadeTo(duration, alpha);
}

void Smoke::Fadeout(float duration, float alpha) {
    FadeTo(duration, alpha);
}

void Smoke::FadeTo(float duration, float alpha) {
    Layer* r = _renderer.Get();
    if (!r || !r->material)
        return;
    // The old fade has to go first, or two tweens would write the same opacity.
    if (_fade)
        _fade->Kill(false);
    _fade = OverlayMaterial::FadeTo(r->material, alpha, duration, gameObject()->LifeToken());
}

void Smoke::Layer::Render(RenderQueue& queue) {
    Renderer* renderer = Renderer::Current();
    Camera* cam = Camera::main();
    if (!renderer || !cam || !material || material->color.a <= 0.001f)
        return;
    const Texture* tex = SpriteTextureCache::Instance().Get(material->texture);
    if (!tex || tex->width() <= 0 || tex->height() <= 0)
        return;
    const int w = renderer->width(), h = renderer->height();
    // orthographicSize is half the view's height: 720 pixels at size 180 give 2 pixels per unit.
    const float unitsToPixels = (float)h / (2.f * cam->orthographicSize);
    const float tileW = (float)tex->width() * unitsPerTexel, tileH = (float)tex->height() * unitsPerTexel;
    // World rectangle the camera sees.
    Vec3 c = cam->transform().position();
    float halfW = (float)w / unitsToPixels * 0.5f, halfH = cam->orthographicSize;
    // A positive offset slides the picture left and down, as a texture offset does.
    float shiftX = material->offset.x * tileW, shiftY = material->offset.y * tileH;
    // Snaps the view's left edge down to the shifted tile grid, so the first tile covers it. With
    // tiles 100 wide, the edge at -160 and a shift of 25, floor(-1.35) is -2 and x0 is -225; that
    // tile ends at -125.
    float x0 = std::floor((c.x - halfW + shiftX) / tileW) * tileW - shiftX;
    float y0 = std::floor((c.y - halfH + shiftY) / tileH) * tileH - shiftY;
    Color col = material->color;
    DrawKey key;
    key.space = 0;
    key.sortingLayer = SortingLayers::IdOf(sortingLayer);
    key.order = sortingOrder;
    const float tilePx = tileW * unitsToPixels, tilePy = tileH * unitsToPixels;
    if (RenderCaches::enabled() && WholePixels(tilePx) && WholePixels(tilePy)) {
        // Every tile the same size: the first one's corner says where all of them lie.
        Vec2 corner = cam->WorldToScreen({x0, y0 + tileH, 0}, w, h);
        _tiling.Submit(queue, key, tex, (int)std::lround(tilePx), (int)std::lround(tilePy), w, h,
                       (int)std::lround(corner.x), (int)std::lround(corner.y), col);
        return;
    }
    std::vector<PixelRect> rects;
    for (float y = y0; y < c.y + halfH; y += tileH)
        for (float x = x0; x < c.x + halfW; x += tileW) {
            Vec2 topLeft = cam->WorldToScreen({x, y + tileH, 0}, w, h);
            Vec2 bottomRight = cam->WorldToScreen({x + tileW, y, 0}, w, h);
            PixelRect r{(int)std::lround(topLeft.x), (int)std::lround(topLeft.y), 0, 0};
            // The size comes from the rounded corners and not from a rounded tile size, so
            // neighbours meet without a gap or overlap: tiles of 10.4 pixels end at 10, 21 and 31.
            r.w = (int)std::lround(bottomRight.x) - r.x;
            r.h = (int)std::lround(bottomRight.y) - r.y;
            if (r.w > 0 && r.h > 0)
                rects.push_back(r);
        }
    DrawCalls::TexturedRects(queue, key, tex, std::move(rects), col);
}

} // namespace qh
