#pragma once
#include "engine/core/Math.h"

#include <SDL.h>

#include <vector>

namespace qh {

struct UIVertex {
    Vec2 position; // screen pixels, origin top left
    Color color;
    Vec2 uv;
};

// The geometry of one widget: quads of six vertices each (two triangles: top-left, top-right,
// bottom-right, then bottom-right, bottom-left, top-left), so vertices 0, 1 and 5 of a quad are its
// top edge and 2, 3 and 4 its bottom edge. Each quad may carry a texture.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<SDL_Texture*> textures; // one per quad

    void AddQuad(const SDL_FRect& rect, Color color, SDL_Texture* texture = nullptr,
                 SDL_FRect uv = {0, 0, 1, 1});
    size_t QuadCount() const { return textures.size(); }
    bool Empty() const { return vertices.empty(); }
    void Clear() {
        vertices.clear();
        textures.clear();
    }
    // Draws every quad: an axis-aligned quad of one colour goes through the plain rectangle and
    // copy calls (pixel exact), anything else through the triangle renderer.
    void Draw(SDL_Renderer* r) const;
};

} // namespace qh
