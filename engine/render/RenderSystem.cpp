/*
 * Runs one frame in a fixed order: choose the clear colour, let active components fill the queue,
 * flush and present it, then age the sprite cache.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/ScaledSpriteCache.h"

namespace qh {

void RenderSystem::DrawFrame(Renderer& renderer, SceneManager& scenes) {
    Color clear = Color::Black();
    if (Camera* cam = Camera::main(); cam && cam->isActiveAndEnabled()) clear = cam->background;
    // Tested after the camera, so the scene's own background wins; with neither, the frame clears
    // to black.
    if (Scene* active = scenes.GetActiveScene(); active && active->hasBackground) clear = active->background;
    renderer.BeginFrame(clear);
    scenes.ForEachActiveComponent([&](Component* c) {
        if (auto* r = dynamic_cast<Renderable*>(c)) r->Render(renderer.queue());
    });
    renderer.EndFrame();
    ScaledSpriteCache::Instance().EndFrame();
}

} // namespace qh
