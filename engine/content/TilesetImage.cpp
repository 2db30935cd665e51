/*
 * Reads a tileset picture on demand and draws single tiles from it. Texture gets its pixels
 * through Picture, which decodes the file once per object and remembers a failed read instead of
 * trying again. SourceRect and Draw use no object state; they turn a tile id and its flip flags
 * into an SDL copy.
 */
#include "engine/content/TilesetImage.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <map>

namespace qh {

TilesetImage::~TilesetImage() {
    // A texture outlives nothing: it went with its renderer if that is gone already.
    if (_texture && Renderer::Current() && Renderer::Current()->sdl() == _textureOwner)
        SDL_DestroyTexture(_texture);
    if (_surface)
        SDL_FreeSurface(_surface);
}

std::shared_ptr<TilesetImage> TilesetImage::Get(const std::string& file) {
    // Weak entries let a picture go with its last user; a later Get for that name makes a new one.
    static std::map<std::string, std::weak_ptr<TilesetImage>> cache;
    if (auto live = cache[file].lock())
        return live;
    auto made = std::make_shared<TilesetImage>(file);
    cache[file] = made;
    return made;
}

SDL_Texture* TilesetImage::Texture(SDL_Renderer* renderer) {
    if (_failed || !renderer)
        return nullptr;
    // A texture works only with the renderer that made it, so another renderer gets its own from
    // the kept surface.
    if (_texture && _textureOwner == renderer)
        return _texture;
    if (!Picture())
        return nullptr;
    _texture = SDL_CreateTextureFromSurface(renderer, _surface);
    _textureOwner = renderer;
    if (_texture)
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    return _texture;
}

SDL_Surface* TilesetImage::Picture() {
    if (_surface || _failed)
        return _surface;
    _surface = IMG_Load(_file.c_str());
    if (!_surface) {
        _failed = true;
        Log::Error("tileset image '" + _file + "' cannot be read: " + IMG_GetError());
    }
    return _surface;
}

SDL_Rect TilesetImage::SourceRect(const TiledTileset& ts, int localId) {
    int columns = ts.columns > 0 ? ts.columns : 1;
    // With 4 columns, 16x16 tiles, margin 1 and spacing 2, id 6 is column 2, row 1: x = 1 + 2 * 18
    // = 37, y = 1 + 18 = 19.
    int col = localId % columns, row = localId / columns;
    return {ts.margin + col * (ts.tileWidth + ts.spacing), ts.margin + row * (ts.tileHeight + ts.spacing),
            ts.tileWidth, ts.tileHeight};
}

void TilesetImage::Draw(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst,
                        const TileRef& tile) {
    if (!tile.flipH && !tile.flipV && !tile.flipD) {
        SDL_RenderCopy(r, tex, &src, &dst);
        return;
    }
    // Tiled flips the diagonal first, then horizontally, then vertically. SDL flips, then turns:
    // the diagonal is a horizontal flip turned a quarter anticlockwise, which swaps the roles of
    // the other two flips.
    int flip = SDL_FLIP_NONE;
    double angle = 0;
    if (tile.flipD) {
        angle = -90;
        // flipD with flipV needs no flip at all, just the turn; flipD alone flips horizontally
        // first, and the turn then completes the swap of x and y.
        if (!tile.flipV)
            flip |= SDL_FLIP_HORIZONTAL;
        if (tile.flipH)
            flip |= SDL_FLIP_VERTICAL;
    } else {
        if (tile.flipH)
            flip |= SDL_FLIP_HORIZONTAL;
        if (tile.flipV)
            flip |= SDL_FLIP_VERTICAL;
    }
    SDL_RenderCopyEx(r, tex, &src, &dst, angle, nullptr, (SDL_RendererFlip)flip);
}

} // namespace qh
