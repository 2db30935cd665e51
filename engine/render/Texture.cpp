#include "engine/render/Texture.h"

#include "engine/render/Renderer.h"

namespace qh {

Texture::Texture(std::string path, SDL_Surface* surface) : _path(std::move(path)), _surface(surface) {}

Texture::~Texture() {
    // The texture belongs to its renderer; destroying it is only safe while that one lives.
    Renderer::DestroyTexture(_texture, _serial);
    if (_surface)
        SDL_FreeSurface(_surface);
}

SDL_Texture* Texture::sdl() const {
    Renderer* r = Renderer::Current();
    if (!r || !r->sdl() || !_surface)
        return nullptr;
    if (_texture && _serial == r->serial())
        return _texture;
    // A texture of a renderer that is gone was freed with it.
    _texture = SDL_CreateTextureFromSurface(r->sdl(), _surface);
    _serial = r->serial();
    if (_texture)
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    return _texture;
}

} // namespace qh
