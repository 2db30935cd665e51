/*
 * Collects interface quads and paints them with SDL. AddQuad appends six vertices and one texture
 * entry together, and Draw pairs them again by index: quad q owns vertices 6q to 6q+5 and
 * textures[q]. Quads are painted in the order they were added, so later ones cover earlier ones.
 */
#include "engine/ui/UIMesh.h"

#include <cmath>

namespace qh {
namespace {

SDL_Color ToSdl(Color c) {
    return {ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a)};
}

bool SameColor(const UIVertex* v) {
    for (int i = 1; i < 6; ++i)
        if (!(v[i].color == v[0].color))
            return false;
    return true;
}

// The six vertices are exactly the quad AddQuad writes, with no rotation or skew.
bool IsPlainQuad(const UIVertex* v) {
    auto eq = [](Vec2 a, Vec2 b) { return a == b; };
    // The comparisons are exact. AddQuad copies each corner from one computed value, so an
    // untouched quad matches, while moving a single vertex afterwards sends the quad to the
    // triangle path.
    return v[0].position.y == v[1].position.y && v[2].position.x == v[1].position.x &&
           v[4].position.x == v[0].position.x && v[4].position.y == v[2].position.y &&
           eq(v[3].position, v[2].position) && eq(v[5].position, v[0].position) && eq(v[3].uv, v[2].uv) &&
           eq(v[5].uv, v[0].uv);
}

} // namespace

void UIMesh::AddQuad(const SDL_FRect& r, Color color, SDL_Texture* texture, SDL_FRect uv) {
    Vec2 tl{r.x, r.y}, tr{r.x + r.w, r.y}, br{r.x + r.w, r.y + r.h}, bl{r.x, r.y + r.h};
    Vec2 utl{uv.x, uv.y}, utr{uv.x + uv.w, uv.y}, ubr{uv.x + uv.w, uv.y + uv.h}, ubl{uv.x, uv.y + uv.h};
    vertices.push_back({tl, color, utl});
    vertices.push_back({tr, color, utr});
    vertices.push_back({br, color, ubr});
    vertices.push_back({br, color, ubr});
    vertices.push_back({bl, color, ubl});
    vertices.push_back({tl, color, utl});
    textures.push_back(texture);
}

void UIMesh::Draw(SDL_Renderer* r) const {
    // The second test stops at the last complete quad if the two lists differ in length: with 2
    // textures and 11 vertices only the first quad is drawn.
    for (size_t q = 0; q < textures.size() && q * 6 + 5 < vertices.size(); ++q) {
        const UIVertex* v = &vertices[q * 6];
        SDL_Texture* tex = textures[q];
        if (SameColor(v) && IsPlainQuad(v)) {
            SDL_Color c = ToSdl(v[0].color);
            if (c.a == 0)
                continue;
            // Both edges are rounded, not the width, so neighbours stay flush: a quad from x 10.4
            // to 20.6 covers 10 to 21, and one starting at 20.6 begins at 21.
            int x0 = (int)std::lround(v[0].position.x), y0 = (int)std::lround(v[0].position.y);
            int x1 = (int)std::lround(v[2].position.x), y1 = (int)std::lround(v[2].position.y);
            SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
            if (dst.w <= 0 || dst.h <= 0)
                continue;
            if (!tex) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(r, &dst);
                continue;
            }
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            // Fractions become texels: u from 0.25 to 0.75 on a texture 64 wide gives x 16 and
            // width 32.
            SDL_Rect src{(int)std::lround(v[0].uv.x * tw), (int)std::lround(v[0].uv.y * th),
                         (int)std::lround((v[2].uv.x - v[0].uv.x) * tw),
                         (int)std::lround((v[2].uv.y - v[0].uv.y) * th)};
            // The tint is state of the texture and outlives this call, so it is set again before
            // each copy.
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(r, tex, &src, &dst);
            continue;
        }
        SDL_Vertex sv[6];
        for (int i = 0; i < 6; ++i)
            sv[i] = {{v[i].position.x, v[i].position.y}, ToSdl(v[i].color), {v[i].uv.x, v[i].uv.y}};
        if (tex) {
            // The vertex colours carry the tint here, so any tint an earlier rectangle copy left
            // on a shared texture is put back to neutral.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(r, tex, sv, 6, nullptr, 0);
    }
}

} // namespace qh
