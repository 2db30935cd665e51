#pragma once
#include "engine/core/Math.h"
#include "engine/render/RenderQueue.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace qh {

// Draws every frame at the game's screen size, and a window, when there is one, shows it scaled.
// The software backend draws into a surface of its own (headless runs and tests always use it, so
// screenshots are the same on every machine); the accelerated one draws with the window's
// graphics driver into a texture of the screen's size. `driver` names an SDL render driver
// ("opengl", "opengles2", ...) or is empty for the system's first choice. Auto takes the
// accelerated backend only on graphics hardware: a GL that rasterizes on the processor (as under
// a virtual X server) is slower than drawing in software and presenting the surface.
class Renderer {
public:
    enum class Backend { Software, Accelerated, Auto };

    Renderer(int width, int height, bool withWindow, const std::string& title = "Quillhaven",
             Backend backend = Backend::Software, const std::string& driver = "");
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    static Renderer* Current();

    int width() const { return _width; }
    int height() const { return _height; }
    bool hasWindow() const { return _window != nullptr; }
    Backend backend() const { return _target ? Backend::Accelerated : Backend::Software; }
    // The SDL render driver in use ("software", "opengl", ...).
    std::string driverName() const;
    SDL_Renderer* sdl() const { return _renderer; }
    SDL_Window* window() const { return _window; }
    // The software backend's frame, to draw into directly after flushing sdl(); null otherwise.
    SDL_Surface* softwareFrame() const { return _target ? nullptr : _surface; }
    // The software frame `r` draws into when it is the current renderer's, with what `r` has queued
    // so far flushed into it, so pixels may be blended straight in; null otherwise.
    static SDL_Surface* FlushedSoftwareFrame(SDL_Renderer* r);
    RenderQueue& queue() { return _queue; }
    // Unique per renderer ever made: caches of textures drop theirs when this changes, since a
    // new renderer may sit at the old one's address.
    std::uint64_t serial() const { return _serial; }
    // Destroys a texture made by the renderer of that serial, when that one is current; one of a
    // renderer that is gone went with it.
    static void DestroyTexture(SDL_Texture* texture, std::uint64_t serial);

    void BeginFrame(Color clear);
    void EndFrame(); // flushes the queue and shows the frame
    bool SavePng(const std::string& path) const;
    // Window pixel -> screen pixel of the game surface.
    SDL_Point WindowToScreen(int x, int y) const;
    // Reads one pixel of the last frame (tests).
    Color PixelAt(int x, int y) const;

private:
    void Present();
    bool MakeAccelerated(const std::string& driver, bool hardwareOnly);
    void DropAccelerated();
    static void ShowThroughWindowSystem();
    // The accelerated frame read back into _surface (once per frame, when asked).
    void ReadBack() const;
    SDL_Rect WindowRect(int windowW, int windowH) const;
    int _width, _height;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _target = nullptr; // accelerated: the frame, drawn at screen size
    mutable bool _readBack = true;  // _surface holds the last frame
    RenderQueue _queue;
    std::uint64_t _serial = NextSerial();
    static std::uint64_t NextSerial() {
        static std::uint64_t next = 0;
        return ++next;
    }
};

} // namespace qh
