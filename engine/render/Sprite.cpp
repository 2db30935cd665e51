/*
 * Builds a sprite covering a whole picture, taking the size from the texture cache, so the first
 * call for a path may load the file.
 */
#include "engine/render/Sprite.h"

#include "engine/render/SpriteTextureCache.h"

namespace qh {

Sprite Sprite::Whole(const std::string& texturePath, float pixelsPerUnit) {
    return WholeWithPivot(texturePath, {0.5f, 1.f}, pixelsPerUnit);
}

Sprite Sprite::WholeWithPivot(const std::string& texturePath, Vec2 pivotFraction, float pixelsPerUnit) {
    Sprite s;
    const Texture* tex = SpriteTextureCache::Instance().Get(texturePath);
    if (!tex)
        return s;
    s.texture = texturePath;
    s.rect = {0, 0, tex->width(), tex->height()};
    // Fractions become picture pixels: (0.5, 1) on a 64 x 32 picture gives (32, 32).
    s.pivot = {pivotFraction.x * (float)tex->width(), pivotFraction.y * (float)tex->height()};
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

} // namespace qh
