#pragma once
#include "engine/core/Math.h"
#include "engine/render/RenderQueue.h"

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace qh {

class Texture;

// A picture repeated over the whole screen at a size of whole pixels, kept as one texture a tile
// larger than the screen each way: a frame shows it with one copy whose source rectangle follows
// the scrolling, instead of scaling every tile again. Made anew when the picture, the tile size,
// the screen or the renderer changes.
class TiledPicture {
public:
    TiledPicture() = default;
    ~TiledPicture();
    TiledPicture(const TiledPicture&) = delete;
    TiledPicture& operator=(const TiledPicture&) = delete;

    // Queues the drawing of `picture` in tiles of tileW x tileH pixels over a screenW x screenH
    // screen, a tile's top-left corner at screen pixel (phaseX, phaseY), tinted.
    void Submit(RenderQueue& queue, const DrawKey& key, const Texture* picture, int tileW, int tileH, int screenW,
                int screenH, int phaseX, int phaseY, Color tint);
    // Times the tiling was made (tests).
    int timesMade() const { return _made; }

private:
    struct Shown {
        const Texture* picture;
        int tileW, tileH, screenW, screenH, phaseX, phaseY;
        Color tint;
    };
    void Draw(SDL_Renderer* r);
    bool Prepare(const Texture* picture, int tileW, int tileH, int screenW, int screenH);
    void Release();

    SDL_Surface* _pixels = nullptr;  // the tiling
    SDL_Texture* _texture = nullptr; // made from it when the renderer has to draw it
    std::uint64_t _serial = 0;
    const Texture* _picture = nullptr;
    int _tileW = 0, _tileH = 0, _screenW = 0, _screenH = 0;
    int _made = 0;
    Shown _shown{};
};

} // namespace qh
