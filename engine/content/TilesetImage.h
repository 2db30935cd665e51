#pragma once
#include "engine/content/TiledMap.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace qh {

// The picture of a tileset, read on first use and shared by every map that names the same file.
class TilesetImage {
public:
    explicit TilesetImage(std::string file) : _file(std::move(file)) {}
    ~TilesetImage();
    TilesetImage(const TilesetImage&) = delete;
    TilesetImage& operator=(const TilesetImage&) = delete;

    static std::shared_ptr<TilesetImage> Get(const std::string& file);

    const std::string& file() const { return _file; }
    // Null when the file cannot be read (said once in the log).
    SDL_Texture* Texture(SDL_Renderer* renderer);
    // The decoded picture, read on first use; null when the file cannot be read.
    SDL_Surface* Picture();

    // The source rectangle of a local tile id in a tileset's picture.
    static SDL_Rect SourceRect(const TiledTileset& ts, int localId);
    // Draws src into the screen rectangle dst with Tiled's flips.
    static void Draw(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst,
                     const TileRef& tile);

private:
    std::string _file;
    SDL_Surface* _surface = nullptr;
    SDL_Texture* _texture = nullptr;
    SDL_Renderer* _textureOwner = nullptr;
    bool _failed = false;
};

} // namespace qh
