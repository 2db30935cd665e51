#pragma once
#include "engine/core/Resources.h"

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

} // namespace qh::test
