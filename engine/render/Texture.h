#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

namespace qh {

// One picture: the decoded pixels (there without any renderer, so sizes are known in headless
// tests) and the renderer texture made from them on first draw.
class Texture {
public:
    Texture(std::string path, SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& path() const { return _path; }
    int width() const { return _surface ? _surface->w : 0; }
    int height() const { return _surface ? _surface->h : 0; }
    SDL_Surface* surface() const { return _surface; }
    // Unique to this picture among every one made in the run (an address may be reused).
    std::uint64_t id() const { return _id; }
    // The texture for the current renderer, made on demand; null without a renderer.
    SDL_Texture* sdl() const;

private:
    std::string _path;
    SDL_Surface* _surface;
    mutable SDL_Texture* _texture = nullptr;
    mutable std::uint64_t _serial = 0; // the renderer _texture belongs to
    std::uint64_t _id = NextId();
    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }
};

} // namespace qh
