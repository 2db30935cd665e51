/*
 * Sets up drawing at a fixed screen size and shows the result scaled in a window, if there is one.
 * A frame runs from BeginFrame, which clears, through the filled queue to EndFrame, which flushes
 * it and calls Present. The picture lies either in _target, a texture of an accelerated renderer,
 * or in _surface, where the software renderer draws; _target being null is what tells the two
 * apart. Reading pixels goes through ReadBack, which brings an accelerated frame into _surface
 * first. g_current holds the newest renderer for the static helpers.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"

#include <SDL_image.h>

#include <chrono>

namespace qh {
namespace {
Renderer* g_current = nullptr;
}

Renderer::Renderer(int width, int height, bool withWindow, const std::string& title, Backend backend,
                   const std::string& driver)
    : _width(width), _height(height) {
    // Set before anything below can fail, so Current() may return a renderer whose sdl() is null.
    // A later renderer takes the place of an earlier one.
    g_current = this;
    if (withWindow) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("no video: ") + SDL_GetError());
        } else {
            _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!_window) Log::Error(std::string("no window: ") + SDL_GetError());
        }
    }
    // Made for both backends: the software renderer draws into it, and the accelerated one needs
    // it as the destination of ReadBack.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The order of the tests matters: MakeAccelerated runs only with a window and a backend other
    // than Software. When it returns false it has left _renderer and _target null, so the software
    // renderer can take their place.
    if (!(_window && backend != Backend::Software && MakeAccelerated(driver, backend == Backend::Auto))) {
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        // Has to come before Present first asks for the window surface, since SDL reads the hint
        // when it creates that surface.
        if (_window) ShowThroughWindowSystem();
    }
    // SDL's default for fills and lines is no blending, which would write translucent colours as
    // they are.
    if (_renderer) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

namespace {
// Copies src into dst at dst's rectangle, which is src a whole number of times as large and lies
// inside dst, each pixel repeated into a square, when both hold 32-bit pixels with the same
// colour channels (the window's usual format); false (nothing done) otherwise.
bool ScaleWhole(const SDL_Surface* src, SDL_Surface* dst, const SDL_Rect& to) {
    const SDL_PixelFormat *a = src->format, *b = dst->format;
    // Both directions must give the same whole factor: 320x180 onto 960x540 passes with 3, onto
    // 960x360 fails with 3 against 2. A smaller target leaves a remainder and fails too. The alpha
    // masks are not compared, so an ARGB frame may go to a window format without alpha.
    if (a->BytesPerPixel != 4 || b->BytesPerPixel != 4 || a->Rmask != b->Rmask || a->Gmask != b->Gmask ||
        a->Bmask != b->Bmask || to.w % src->w || to.h % src->h || to.w / src->w != to.h / src->h || to.x < 0 ||
        to.y < 0 || to.x + to.w > dst->w || to.y + to.h > dst->h || SDL_MUSTLOCK(dst))
        return false;
    const int scale = to.w / src->w;
    for (int y = 0; y < src->h; ++y) {
        const Uint32* in = (const Uint32*)((const Uint8*)src->pixels + (size_t)y * src->pitch);
        // Rows are found by pitch, in bytes, because a row may be padded beyond its pixels. With
        // scale 3 and to.y 10, source row 2 starts at target row 16.
        Uint8* firstRow = (Uint8*)dst->pixels + (size_t)(to.y + y * scale) * dst->pitch + (size_t)to.x * 4;
        Uint32* out = (Uint32*)firstRow;
        if (scale == 1) {
            SDL_memcpy(out, in, (size_t)src->w * 4);
            continue;
        }
        for (int x = 0; x < src->w; ++x)
            for (int k = 0; k < scale; ++k)
                *out++ = in[x];
        // The first target row is already widened, so the other scale - 1 rows are plain copies of
        // it.
        for (int k = 1; k < scale; ++k)
            SDL_memcpy(firstRow + (size_t)k * dst->pitch, firstRow, (size_t)to.w * 4);
    }
    return true;
}

// True for a GL whose renderer string names one of Mesa's processor rasterizers.
bool GlRasterizesOnProcessor(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0) return false;
    std::string name = info.name;
    // A prefix test, so "opengles2" counts as well as "opengl"; other drivers answer false without
    // being asked for a GL string.
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = (GetString)SDL_GL_GetProcAddress("glGetString");
    const unsigned char* text = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    std::string what = text ? (const char*)text : "";
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (what.find(soft) != std::string::npos) return true;
    return false;
}
} // namespace

// A frame drawn in software is already finished in memory. On X11, SDL would otherwise show a
// window surface by uploading it into a GL texture every frame, which on a processor-rasterized GL
// costs more than drawing the frame; X11's shared-memory image copy costs a tenth of a millisecond.
// Other window systems may have no surface of their own, so they keep SDL's choice. The
// SDL_FRAMEBUFFER_ACCELERATION variable in the environment still overrides this.
void Renderer::ShowThroughWindowSystem() {
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && std::string(video) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void Renderer::DropAccelerated() {
    // The texture goes first because destroying an SDL renderer also frees its textures. Both
    // pointers are then nulled, so backend() reports Software and the destructor does not free
    // them again.
    if (_target) SDL_DestroyTexture(_target);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _target = nullptr;
    _renderer = nullptr;
}

bool Renderer::MakeAccelerated(const std::string& driver, bool hardwareOnly) {
    // -1 lets SDL choose the driver, which is what an empty name asks for; the loop is then
    // skipped.
    int index = -1;
    for (int i = 0; !driver.empty() && i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver == info.name) index = i;
    }
    if (!driver.empty() && index < 0) {
        Log::Warning("no render driver '" + driver + "'; drawing in software");
        return false;
    }
    _renderer = SDL_CreateRenderer(_window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (_renderer)
        _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _width, _height);
    // Without a renderer _target is still null, so this one test covers a failed renderer, texture
    // or target switch. On success the texture stays the render target, and drawing goes there
    // rather than to the window.
    if (!_target || SDL_SetRenderTarget(_renderer, _target) != 0) {
        Log::Warning(std::string("no accelerated drawing (") + SDL_GetError() + "); drawing in software");
        DropAccelerated();
        return false;
    }
    // Can only be asked once the renderer exists, because the GL string needs a current context.
    if (hardwareOnly && GlRasterizesOnProcessor(_renderer)) {
        Log::Info("no graphics hardware: drawing in software");
        DropAccelerated();
        return false;
    }
    // Whole screen pixels stay crisp when the window scales the frame.
    SDL_SetTextureScaleMode(_target, SDL_ScaleModeNearest);
    return true;
}

void Renderer::DestroyTexture(SDL_Texture* texture, std::uint64_t serial) {
    if (texture && g_current && g_current->_serial == serial) SDL_DestroyTexture(texture);
}

SDL_Surface* Renderer::FlushedSoftwareFrame(SDL_Renderer* r) {
    Renderer* current = Current();
    SDL_Surface* frame = current && current->sdl() == r ? current->softwareFrame() : nullptr;
    // SDL batches draw calls. Without the flush, earlier ones would be carried out later and cover
    // pixels the caller writes straight into the surface.
    if (frame) SDL_RenderFlush(r);
    return frame;
}

std::string Renderer::driverName() const {
    SDL_RendererInfo info;
    if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0) return "";
    return info.name;
}

Renderer::~Renderer() {
    // Goes from dependent to owner: the texture belongs to the renderer, and the software renderer
    // draws into _surface, so the surface must outlive it.
    if (_target) SDL_DestroyTexture(_target);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    // A newer renderer may have become current meanwhile and must stay so.
    if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::Current() { return g_current; }

void Renderer::BeginFrame(Color c) {
    // Channels from 0 to 1 are cut down, not rounded, so 0.5 becomes 127. The clear is opaque
    // whatever c.a holds.
    SDL_SetRenderDrawColor(_renderer, (Uint8)(c.r * 255), (Uint8)(c.g * 255), (Uint8)(c.b * 255), 255);
    SDL_RenderClear(_renderer);
}

void Renderer::EndFrame() {
    _queue.Flush(_renderer);
    // Started after the flush, so the Present figure leaves out the time spent running the queue.
    auto presentStarted = std::chrono::steady_clock::now();
    Present();
    FrameStats::Instance().Mark(
        FrameStats::Part::Present,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - presentStarted).count());
}

SDL_Rect Renderer::WindowRect(int ww, int wh) const {
    // Letterboxed, whole-pixel scaling keeps the pixel art crisp.
    if (ww >= _width && wh >= _height) {
        // A 320x180 screen in a 1000x600 window gets scale 3: 960x540 at (20, 30).
        int scale = std::max(1, std::min(ww / _width, wh / _height));
        return {(ww - _width * scale) / 2, (wh - _height * scale) / 2, _width * scale, _height * scale};
    }
    // A window smaller than the screen in either direction takes a fractional scale: 160x180 gives
    // 0.5, so 160x90 at (0, 45).
    float f = std::min((float)ww / _width, (float)wh / _height);
    return {(int)((ww - _width * f) / 2), (int)((wh - _height * f) / 2), (int)(_width * f), (int)(_height * f)};
}

void Renderer::Present() {
    _readBack = false;
    if (_target) {
        // The texture must stop being the target before it can be copied to the window; it is set
        // again after presenting, so the next BeginFrame clears the texture.
        SDL_SetRenderTarget(_renderer, nullptr);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(_renderer, &ow, &oh);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        SDL_Rect dst = WindowRect(ow, oh);
        SDL_RenderCopy(_renderer, _target, nullptr, &dst);
        SDL_RenderPresent(_renderer);
        SDL_SetRenderTarget(_renderer, _target);
        return;
    }
    // The software frame already lies in _surface, so ReadBack has nothing to fetch.
    _readBack = true;
    // Carries out the draws still batched for _surface, so the copy below sees the finished frame.
    SDL_RenderPresent(_renderer);
    if (!_window) return;
    // Fetched anew for each frame, since resizing the window makes the previous surface invalid.
    SDL_Surface* ws = SDL_GetWindowSurface(_window);
    if (!ws) return;
    SDL_Rect dst = WindowRect(ws->w, ws->h);
    // Only the bars around the picture need clearing.
    if (dst.x > 0 || dst.y > 0 || dst.w < ws->w || dst.h < ws->h)
        SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0, 0, 0));
    // A fractional scale or a different pixel layout falls back to SDL's own scaling.
    if (!ScaleWhole(_surface, ws, dst))
        SDL_BlitScaled(_surface, nullptr, ws, &dst);
    SDL_UpdateWindowSurface(_window);
}

void Renderer::ReadBack() const {
    if (_readBack || !_target) return;
    _readBack = true;
    // The target in use is put back afterwards, so a read between draws does not redirect the ones
    // that follow.
    SDL_Texture* was = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _target);
    SDL_RenderReadPixels(_renderer, nullptr, _surface->format->format, _surface->pixels, _surface->pitch);
    SDL_SetRenderTarget(_renderer, was);
}

SDL_Point Renderer::WindowToScreen(int x, int y) const {
    if (!_window) return {x, y};
    int ww, wh;
    SDL_GetWindowSize(_window, &ww, &wh);
    // The inverse of WindowRect and bound to choose the same scale, or clicks would drift from the
    // picture. In the 1000x600 example, x = 500 gives (500 - 20) / 3 = 160. Points on the bars are
    // not clamped and can fall outside the screen.
    float f = std::min((float)ww / _width, (float)wh / _height);
    if (ww >= _width && wh >= _height) f = (float)std::max(1, std::min(ww / _width, wh / _height));
    float ox = (ww - _width * f) / 2, oy = (wh - _height * f) / 2;
    return {(int)((x - ox) / f), (int)((y - oy) / f)};
}

bool Renderer::SavePng(const std::string& path) const {
    ReadBack();
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        Log::Error("screenshot failed: " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Color Renderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    ReadBack();
    // The pitch is in bytes, so a quarter of it is the step between rows of 32-bit pixels.
    Uint32 px = ((Uint32*)_surface->pixels)[y * (_surface->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, _surface->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

} // namespace qh
