/*
 * Keeps a 32-bit surface and an SDL software renderer that draws straight into it, so whatever is
 * drawn can be read back as pixels. Pictures become textures of that renderer once and are then
 * found again by surface address. A failed construction leaves null pointers, which the methods
 * check, so callers test ok() before drawing.
 */
#include "engine/render/SoftwareCanvas.h"

namespace qh {

SoftwareCanvas::SoftwareCanvas(int width, int height, Uint32 format) {
    if (width <= 0 || height <= 0)
        return;
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (_surface)
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    Clear();
}

SoftwareCanvas::~SoftwareCanvas() {
    // The renderer frees its textures with it.
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_surface)
        SDL_FreeSurface(_surface);
}

SDL_Texture* SoftwareCanvas::TextureOf(SDL_Surface* picture) {
    if (!_renderer || !picture)
        return nullptr;
    // A failed conversion stays in the map as null and isn't tried again. The texture is a copy,
    // so later changes to the picture's pixels don't reach it.
    auto [it, made] = _textures.try_emplace(picture, nullptr);
    if (made)
        it->second = SDL_CreateTextureFromSurface(_renderer, picture);
    return it->second;
}

void SoftwareCanvas::Clear() {
    if (_surface)
        SDL_FillRect(_surface, nullptr, 0);
}

namespace {
// Calls test(alpha) for every pixel until it says false.
template <class Test> bool EveryAlpha(const SDL_Surface* s, Test test) {
    if (!s)
        return false;
    const Uint32 mask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        // Rows are pitch bytes apart, which can be more than w * 4.
        const Uint32* row = (const Uint32*)((const Uint8*)s->pixels + (size_t)y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (!test(row[x] & mask, mask))
                return false;
    }
    return true;
}
} // namespace

bool SoftwareCanvas::Opaque() const {
    return EveryAlpha(_surface, [](Uint32 a, Uint32 mask) { return a == mask; });
}

bool SoftwareCanvas::Empty() const {
    return EveryAlpha(_surface, [](Uint32 a, Uint32) { return a == 0; });
}

} // namespace qh
