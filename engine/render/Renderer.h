#pragma once
#include "engine/core/Math.h"
#include "engine/render/RenderQueue.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace qh {

// Draws every frame into a software surface of the game's screen size; a window, when there is
// one, shows that surface scaled. Headless runs draw the same pixels, so screenshots match.
class Renderer {
public:
    Renderer(int width, int height, bool withWindow, const std::string& title = "Quillhaven");
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    static Renderer* Current();

    int width() const { return _width; }
    int height() const { return _height; }
    bool hasWindow() const { return _window != nullptr; }
    SDL_Renderer* sdl() const { return _renderer; }
    SDL_Window* window() const { return _window; }
    RenderQueue& queue() { return _queue; }
    // Unique per renderer ever made: caches of textures drop theirs when this changes, since a
    // new renderer may sit at the old one's address.
    std::uint64_t serial() const { return _serial; }

    void BeginFrame(Color clear);
    void EndFrame(); // flushes the queue and shows the frame
    bool SavePng(const std::string& path) const;
    // Window pixel -> screen pixel of the game surface.
    SDL_Point WindowToScreen(int x, int y) const;
    // Reads one pixel of the last frame (tests).
    Color PixelAt(int x, int y) const;

private:
    void Present();
    int _width, _height;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    RenderQueue _queue;
    std::uint64_t _serial = NextSerial();
    static std::uint64_t NextSerial() {
        static std::uint64_t next = 0;
        return ++next;
    }
};

} // namespace qh
