/*
 * Turns a graphic into a mesh and queues it for drawing. Render asks KeptMesh, which records what
 * the mesh depends on and calls BuildMesh only when that record differs from the last one.
 * Whatever BuildMesh, PopulateMesh or a modifier reads must therefore also go into the inputs, or
 * an outdated mesh stays on screen.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <utility>

namespace qh {

RectTransform* Graphic::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

int Graphic::CanvasOrder() const {
    Canvas* c = Canvas::Of(gameObject());
    return c ? c->sortOrder : 0;
}

Color Graphic::EffectiveColor() const {
    // A colour alpha of 0.8, a tint alpha of 0.5 and groups at 0.5 give 0.2.
    float a = color.a * tint.a * CanvasGroup::EffectiveAlpha(gameObject());
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, a};
}

void Graphic::BuildMesh(UIMesh& mesh, int screenW, int screenH) {
    mesh.Clear();
    auto* rt = rectTransform();
    if (!rt)
        return;
    Color c = EffectiveColor();
    // Practically invisible, so the mesh stays empty and Render queues nothing.
    if (c.a <= 0.001f)
        return;
    Canvas* canvas = Canvas::Of(gameObject());
    float scale = canvas ? canvas->ScaleFactor(screenW, screenH) : 1.f;
    PopulateMesh(mesh, rt->ScreenRect(screenW, screenH), c, scale);
    // Modifiers run in component order, each on the result of the one before.
    for (auto& comp : gameObject()->components()) {
        if (!comp->IsAlive() || !comp->enabled())
            continue;
        if (auto* m = dynamic_cast<IMeshModifier*>(comp.get()))
            m->ModifyMesh(mesh);
    }
}

void Graphic::WriteMeshInputs(MeshInputs& in, int screenW, int screenH) const {
    in.Clear();
    Renderer* renderer = Renderer::Current();
    // A changed renderer serial makes the inputs differ, so the mesh is made again.
    in.Add(renderer ? renderer->serial() : 0);
    in.Add(screenW), in.Add(screenH);
    auto* rt = rectTransform();
    in.Add(rt != nullptr);
    if (rt)
        in.Add(rt->ScreenRect(screenW, screenH));
    in.Add(color), in.Add(tint);
    in.Add(CanvasGroup::EffectiveAlpha(gameObject()));
    Canvas* canvas = Canvas::Of(gameObject());
    in.Add(canvas ? canvas->ScaleFactor(screenW, screenH) : 1.f);
    AddMeshInputs(in);
    for (auto& comp : gameObject()->components()) {
        if (!comp->IsAlive() || !comp->enabled())
            continue;
        if (auto* m = dynamic_cast<IMeshModifier*>(comp.get())) {
            // The modifier itself is an input, so adding or removing one also forces a rebuild.
            in.Add(m);
            m->AddMeshInputs(in);
        }
    }
}

const UIMesh& Graphic::KeptMesh(int screenW, int screenH) {
    WriteMeshInputs(_nextInputs, screenW, screenH);
    if (_meshKept && RenderCaches::enabled() && _nextInputs.SameAs(_meshInputs))
        return _mesh;
    BuildMesh(_mesh, screenW, screenH);
    // The new inputs become the reference for the next comparison; the old ones are cleared and
    // refilled on the next call.
    std::swap(_meshInputs, _nextInputs);
    _meshKept = true;
    ++_meshesMade;
    return _mesh;
}

void Graphic::Render(RenderQueue& queue) {
    Renderer* renderer = Renderer::Current();
    if (!renderer)
        return;
    const UIMesh& mesh = KeptMesh(renderer->width(), renderer->height());
    if (mesh.Empty())
        return;
    DrawKey key;
    key.space = 1;
    key.canvasOrder = CanvasOrder();
    auto clip = RectMask::ClipOf(gameObject(), renderer->width(), renderer->height());
    // No clip means unmasked, while a clip without area would hide everything, so nothing is
    // queued.
    if (clip && (clip->w <= 0 || clip->h <= 0))
        return;
    // The graphic outlives the queue: the frame is drawn before anything is destroyed.
    queue.Submit(key, [&mesh, clip](SDL_Renderer* r) {
        if (clip)
            SDL_RenderSetClipRect(r, &*clip);
        mesh.Draw(r);
        // Lifted again, or the clip would also cut whatever is drawn next.
        if (clip)
            SDL_RenderSetClipRect(r, nullptr);
    });
}

bool Graphic::Raycast(Vec2 p, int screenW, int screenH) const {
    auto* rt = rectTransform();
    if (!rt)
        return false;
    SDL_Rect r = rt->ScreenRect(screenW, screenH);
    // Left and top edges count, right and bottom do not: x 100 with width 50 covers 100 up to but
    // not including 150, so adjoining rectangles never share a point.
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

} // namespace qh
