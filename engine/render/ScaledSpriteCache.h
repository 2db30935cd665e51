#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace qh {

// Sprite frames scaled (and mirrored) to the size they are shown at, kept between frames so a
// software frame copies them as they are instead of scaling each one again every frame. A frame
// is scaled with the renderer's own nearest sampling, so the kept picture holds exactly the
// pixels the renderer would have put down. Entries not shown for KEEP_FRAMES frames are dropped,
// and no more are kept than MAX_BYTES of pixels: past that a sprite is simply drawn afresh.
class ScaledSpriteCache {
public:
    static constexpr int KEEP_FRAMES = 120;
    static constexpr std::size_t MAX_BYTES = 24u << 20;

    static ScaledSpriteCache& Instance();
    ~ScaledSpriteCache();

    // The rectangle `area` of `picture` (32-bit ARGB, known by `pictureId`, which stays unique
    // to that picture) scaled to w x h and mirrored by `flip` (SDL_RendererFlip bits), made on
    // first use; null when it cannot be made or kept.
    SDL_Surface* Get(std::uint64_t pictureId, SDL_Surface* picture, const SDL_Rect& area, int w, int h, int flip);
    // One frame drawn: drops what has not been shown for a while.
    void EndFrame();
    void Clear();

    std::size_t size() const { return _entries.size(); }
    std::size_t bytes() const { return _bytes; }
    int made() const { return _made; }

private:
    struct Key {
        std::uint64_t picture;
        int x, y, srcW, srcH, w, h, flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Surface* pixels = nullptr;
        int lastShown = 0;
    };
    static SDL_Surface* Make(SDL_Surface* picture, const SDL_Rect& area, int w, int h, int flip);
    void DropOlderThan(int frame);

    std::unordered_map<Key, Entry, KeyHash> _entries;
    std::size_t _bytes = 0;
    int _frame = 0;
    int _made = 0;
};

} // namespace qh
