#include "engine/render/Renderer.h"

#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"

#include <SDL_image.h>

#include <chrono>

namespace qh {
namespace {
Renderer* g_current = nullptr;
}

Renderer::Renderer(int width, int height, bool withWindow, const std::string& title)
    : _width(width), _height(height) {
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
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::Current() { return g_current; }

void Renderer::BeginFrame(Color c) {
    SDL_SetRenderDrawColor(_renderer, (Uint8)(c.r * 255), (Uint8)(c.g * 255), (Uint8)(c.b * 255), 255);
    SDL_RenderClear(_renderer);
}

void Renderer::EndFrame() {
    _queue.Flush(_renderer);
    auto presentStarted = std::chrono::steady_clock::now();
    Present();
    FrameStats::Instance().Mark(
        FrameStats::Part::Present,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - presentStarted).count());
}

void Renderer::Present() {
    SDL_RenderPresent(_renderer);
    if (!_window) return;
    SDL_Surface* ws = SDL_GetWindowSurface(_window);
    if (!ws) return;
    // Letterboxed, whole-pixel scaling keeps the pixel art crisp.
    SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0, 0, 0));
    int scale = std::max(1, std::min(ws->w / _width, ws->h / _height));
    SDL_Rect dst;
    if (ws->w >= _width && ws->h >= _height) {
        dst = {(ws->w - _width * scale) / 2, (ws->h - _height * scale) / 2, _width * scale, _height * scale};
    } else {
        float f = std::min((float)ws->w / _width, (float)ws->h / _height);
        dst = {(int)((ws->w - _width * f) / 2), (int)((ws->h - _height * f) / 2), (int)(_width * f),
               (int)(_height * f)};
    }
    SDL_BlitScaled(_surface, nullptr, ws, &dst);
    SDL_UpdateWindowSurface(_window);
}

SDL_Point Renderer::WindowToScreen(int x, int y) const {
    if (!_window) return {x, y};
    int ww, wh;
    SDL_GetWindowSize(_window, &ww, &wh);
    float f = std::min((float)ww / _width, (float)wh / _height);
    if (ww >= _width && wh >= _height) f = (float)std::max(1, std::min(ww / _width, wh / _height));
    float ox = (ww - _width * f) / 2, oy = (wh - _height * f) / 2;
    return {(int)((x - ox) / f), (int)((y - oy) / f)};
}

bool Renderer::SavePng(const std::string& path) const {
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        Log::Error("screenshot failed: " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Color Renderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    Uint32 px = ((Uint32*)_surface->pixels)[y * (_surface->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, _surface->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

} // namespace qh
