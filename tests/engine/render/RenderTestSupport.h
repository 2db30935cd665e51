#pragma once
#include "engine/core/Resources.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qh::test {

// A resource root of its own for a test: pictures and sheet descriptions written on the spot.
class TempAssets {
public:
    TempAssets() {
        _root = std::filesystem::temp_directory_path() /
                ("qh_render_" + std::to_string(::getpid()) + "_" + std::to_string(_counter++));
        std::filesystem::create_directories(_root);
        _oldRoots = Resources::Roots();
        Resources::SetRoots({_root.string()});
    }
    ~TempAssets() {
        Resources::SetRoots(_oldRoots);
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    std::string Path(const std::string& rel) const { return (_root / rel).string(); }

    // A picture of w x h where pixel (x, y) has colour fn(x, y) (0xAARRGGBB).
    template <class F> void Png(const std::string& rel, int w, int h, F fn) {
        std::filesystem::create_directories((_root / rel).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ((Uint32*)s->pixels)[y * (s->pitch / 4) + x] = fn(x, y);
        IMG_SavePNG(s, Path(rel).c_str());
        SDL_FreeSurface(s);
    }
    void Text(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((_root / rel).parent_path());
        std::ofstream(Path(rel)) << text;
    }

private:
    static inline int _counter = 0;
    std::filesystem::path _root;
    std::vector<std::string> _oldRoots;
};

// Every pixel of a software renderer's frame, row by row, as the frame holds it (0xAARRGGBB).
inline std::vector<Uint32> FramePixels(const Renderer& renderer) {
    const SDL_Surface* f = renderer.softwareFrame();
    std::vector<Uint32> pixels;
    for (int y = 0; y < renderer.height(); ++y)
        for (int x = 0; x < renderer.width(); ++x)
            pixels.push_back(((const Uint32*)((const Uint8*)f->pixels + y * f->pitch))[x]);
    return pixels;
}

// Pixels that differ between two frames' pixels.
inline int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

// A frame of the scenes drawn now, with or without the pictures kept between frames (which are
// on again afterwards).
inline std::vector<Uint32> DrawnFrame(Renderer& renderer, SceneManager& scenes, bool caches) {
    RenderCaches::SetEnabled(caches);
    RenderSystem::DrawFrame(renderer, scenes);
    RenderCaches::SetEnabled(true);
    return FramePixels(renderer);
}

} // namespace qh::test
