/*
 * Turns a rectangle, a colour and an optional texture into quads for a UI mesh. PopulateMesh fills
 * the inside, by way of AddPicture when there is a texture, and then lays four border strips along
 * the edge. Clip shortens a quad and its texture coordinates together, so a partial fill reveals
 * the picture instead of squashing it. AddMeshInputs records the fields that shape this mesh,
 * because a kept mesh is rebuilt only when those bytes change.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace qh {

void Image::SetSprite(const std::string& path) {
    _sprite = path;
    texture = path.empty() ? nullptr : TextureCache::Get(path);
}

void Image::PopulateMesh(UIMesh& mesh, const SDL_Rect& dst, Color c, float scale) {
    // A sprite named before the renderer existed is looked up on first draw.
    if (!texture && !_sprite.empty())
        texture = TextureCache::Get(_sprite);
    SDL_FRect inner{(float)dst.x, (float)dst.y, (float)dst.w, (float)dst.h};
    if (outlineWidth > 0 && outlineColor.a > 0) {
        float b = std::max(1.f, std::round(outlineWidth * scale));
        // Half the smaller side is the cap, so opposite strips can meet but not overlap: width 1.5
        // at scale 2 gives 3 pixels, but a rectangle 4 pixels high brings that down to 2.
        b = std::min({b, inner.w / 2, inner.h / 2});
        Color oc = outlineColor;
        // The border does not use c, so tint and group alpha are applied to it here; it is still
        // drawn when c is transparent.
        oc.a *= tint.a * CanvasGroup::EffectiveAlpha(gameObject());
        oc = {oc.r * tint.r, oc.g * tint.g, oc.b * tint.b, oc.a};
        inner = {inner.x + b, inner.y + b, inner.w - 2 * b, inner.h - 2 * b};
        if (c.a > 0.001f) {
            if (texture)
                AddPicture(mesh, inner, c);
            else
                mesh.AddQuad(inner, c);
        }
        float x = (float)dst.x, y = (float)dst.y, w = (float)dst.w, h = (float)dst.h;
        mesh.AddQuad({x, y, w, b}, oc);             // top
        mesh.AddQuad({x, y + h - b, w, b}, oc);     // bottom
        // The side strips leave out the corners, which would otherwise be blended twice in a
        // translucent border.
        mesh.AddQuad({x, y + b, b, h - 2 * b}, oc); // left
        mesh.AddQuad({x + w - b, y + b, b, h - 2 * b}, oc);
        return;
    }
    if (texture) {
        AddPicture(mesh, inner, c);
        return;
    }
    SDL_FRect uv{0, 0, 1, 1};
    Clip(inner, uv);
    if (inner.w > 0 && inner.h > 0)
        mesh.AddQuad(inner, c);
}

void Image::AddMeshInputs(MeshInputs& in) const {
    in.Add(texture);
    in.AddText(_sprite);
    in.Add(preserveAspect);
    in.Add(outlineColor);
    in.Add(outlineWidth);
    in.Add(fillMethod);
    in.Add(fillAmount);
}

void Image::Clip(SDL_FRect& d, SDL_FRect& uv) const {
    if (fillMethod == FillMethod::None)
        return;
    float f = std::clamp(fillAmount, 0.f, 1.f);
    if (fillMethod == FillMethod::Horizontal) {
        d.w *= f;
        uv.w *= f;
        return;
    }
    // Screen y grows downward, so the top is cut away: height 100 at fill 0.25 moves the quad down
    // 75 and keeps the lowest quarter of the picture.
    float cut = d.h * (1 - f);
    d.y += cut;
    d.h -= cut;
    uv.y += uv.h * (1 - f);
    uv.h *= f;
}

void Image::AddPicture(UIMesh& mesh, SDL_FRect d, Color c) {
    if (preserveAspect) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (tw > 0 && th > 0) {
            // The smaller ratio makes the whole picture fit: 200x100 in a 100x100 area gives 0.5,
            // so 100x50 placed 25 below the top. This comes before Clip, so the fill is measured
            // on the fitted picture.
            float f = std::min(d.w / tw, d.h / th);
            float w = std::round(tw * f), h = std::round(th * f);
            d = {std::round(d.x + (d.w - w) / 2), std::round(d.y + (d.h - h) / 2), w, h};
        }
    }
    SDL_FRect uv{0, 0, 1, 1};
    Clip(d, uv);
    if (d.w > 0 && d.h > 0)
        mesh.AddQuad(d, c, texture, uv);
}

} // namespace qh
