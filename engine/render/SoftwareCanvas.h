#pragma once
#include <SDL.h>

#include <unordered_map>

namespace qh {

// A picture drawn once with the software renderer into a surface of its own, to be shown later
// by whichever renderer the game runs (a cached chunk of tiles, a pre-scaled overlay). Drawn the
// same way everywhere, so the cached picture never depends on the graphics system.
class SoftwareCanvas {
public:
    // Transparent, width x height pixels (by default in the sprites' pixel format).
    SoftwareCanvas(int width, int height, Uint32 format = SDL_PIXELFORMAT_ARGB8888);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return _renderer != nullptr; }
    SDL_Renderer* sdl() const { return _renderer; }
    SDL_Surface* surface() const { return _surface; }
    // A texture of this canvas's renderer for a picture, made on first use (null when it fails).
    // Its blend mode is the caller's to set before each use.
    SDL_Texture* TextureOf(SDL_Surface* picture);
    // Clears to transparent.
    void Clear();
    // True when every pixel is fully opaque (such a picture may be copied without blending).
    bool Opaque() const;
    // True when no pixel has any opacity.
    bool Empty() const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unordered_map<SDL_Surface*, SDL_Texture*> _textures;
};

} // namespace qh
