#pragma once
#include "engine/render/Renderer.h"

namespace qh {

class SceneManager;

// The draw step of a frame: clears to the active scene's background (or the main camera's), asks
// every active Renderable for its draw calls and shows the result.
class RenderSystem {
public:
    static void DrawFrame(Renderer& renderer, SceneManager& scenes);
};

} // namespace qh
