/*
 * Draws a scrolling tiled background from a tiling made once on a SoftwareCanvas. Submit only
 * records what to show and queues a call to Draw; Draw has Prepare rebuild the tiling if its
 * inputs changed, then blends it into a software frame or copies it as a texture. The recorded
 * values and the tiling belong to the object, so it must stay alive until the queue has been
 * played.
 */
#include "engine/render/TiledPicture.h"

#include "engine/render/Renderer.h"
#include "engine/render/SoftwareBlend.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture.h"

namespace qh {
namespace {
// v wrapped into (-size, 0].
int PhaseOf(int v, int size) {
    // The remainder takes the sign of v: for size 64, 70 gives 6 and then -58, -10 stays -10, and
    // 64 gives 0.
    int m = v % size;
    return m > 0 ? m - size : m;
}
} // namespace

TiledPicture::~TiledPicture() { Release(); }

void TiledPicture::Release() {
    Renderer::DestroyTexture(_texture, _serial);
    _texture = nullptr;
    if (_pixels)
        SDL_FreeSurface(_pixels);
    _pixels = nullptr;
}

bool TiledPicture::Prepare(const Texture* picture, int tileW, int tileH, int screenW, int screenH) {
    Renderer* current = Renderer::Current();
    const std::uint64_t serial = current ? current->serial() : 0;
    if (_pixels && serial == _serial && picture == _picture && tileW == _tileW && tileH == _tileH &&
        screenW == _screenW && screenH == _screenH)
        return true;
    // Must come before _serial changes, as the old texture is destroyed under the serial of the
    // renderer that made it.
    Release();
    _serial = serial;
    _picture = picture;
    _tileW = tileW, _tileH = tileH, _screenW = screenW, _screenH = screenH;
    SDL_Surface* pixels = picture->surface();
    SoftwareCanvas canvas(screenW + tileW, screenH + tileH);
    SDL_Texture* source = canvas.TextureOf(pixels);
    if (!canvas.ok() || !source)
        return false;
    // Each tile's pixels as they are, half-transparent ones too; the tint applies when shown.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    // Tiles that run over the edge are clipped. A 100-pixel screen with 64-pixel tiles makes a
    // canvas 164 wide with tiles at 0, 64 and 128, the last cut to 36 pixels.
    for (int y = 0; y < screenH + tileH; y += tileH)
        for (int x = 0; x < screenW + tileW; x += tileW) {
            SDL_Rect dst{x, y, tileW, tileH};
            SDL_RenderCopy(canvas.sdl(), source, nullptr, &dst);
        }
    // The canvas frees its surface on leaving this method, so the tiling needs a copy of its own.
    // If that fails, _pixels stays null and the next Draw tries again.
    _pixels = SDL_DuplicateSurface(canvas.surface());
    ++_made;
    return _pixels != nullptr;
}

void TiledPicture::Submit(RenderQueue& queue, const DrawKey& key, const Texture* picture, int tileW, int tileH,
                          int screenW, int screenH, int phaseX, int phaseY, Color tint) {
    // Tile sizes of zero would divide by zero in PhaseOf and keep the loops in Prepare from
    // ending.
    if (!picture || !picture->surface() || tileW <= 0 || tileH <= 0 || screenW <= 0 || screenH <= 0)
        return;
    // One record per object: a second Submit before the queue is played replaces what the first
    // one shows.
    _shown = {picture, tileW, tileH, screenW, screenH, phaseX, phaseY, tint};
    // Only `this` goes into the queue, so queuing allocates nothing.
    queue.Submit(key, [this](SDL_Renderer* r) { Draw(r); });
}

void TiledPicture::Draw(SDL_Renderer* r) {
    const Shown& s = _shown;
    if (!Prepare(s.picture, s.tileW, s.tileH, s.screenW, s.screenH))
        return;
    const Uint8 red = ChannelByte(s.tint.r), green = ChannelByte(s.tint.g), blue = ChannelByte(s.tint.b),
                alpha = ChannelByte(s.tint.a);
    // Phase 70 with 64-pixel tiles starts the source at 58, so the tile corner at 64 lands on
    // screen pixel 6, one tile before 70. The start stays below one tile, which is why one spare
    // tile each way is enough.
    SDL_Rect src{-PhaseOf(s.phaseX, s.tileW), -PhaseOf(s.phaseY, s.tileH), s.screenW, s.screenH};
    // Drawing in software, an untinted tiling blends straight into the frame.
    SDL_Surface* frame = red == 255 && green == 255 && blue == 255 ? Renderer::FlushedSoftwareFrame(r) : nullptr;
    if (frame) {
        const bool scaled = s.tileW != s.picture->width() || s.tileH != s.picture->height();
        if (BlendTiles(_pixels, src, frame, {0, 0}, alpha, {s.tileW, s.tileH}, {-src.x, -src.y}, scaled))
            return;
    }
    // Made only when the renderer has to draw, and kept until Release.
    if (!_texture) {
        _texture = SDL_CreateTextureFromSurface(r, _pixels);
        if (!_texture)
            return;
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureColorMod(_texture, red, green, blue);
    SDL_SetTextureAlphaMod(_texture, alpha);
    SDL_RenderCopy(r, _texture, &src, nullptr);
}

} // namespace qh
