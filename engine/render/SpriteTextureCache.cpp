/*
 * Loads pictures on demand, converts them to one pixel format and owns them by name for the whole
 * program. Get hands a freshly loaded picture to Adopt, which also takes pictures made in code.
 * The pointers given out are plain ones, valid until the entry is replaced or Clear is called.
 */
#include "engine/render/SpriteTextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <SDL_image.h>

#include <filesystem>

namespace qh {

SpriteTextureCache& SpriteTextureCache::Instance() {
    static SpriteTextureCache cache;
    return cache;
}

const Texture* SpriteTextureCache::Get(const std::string& path) {
    if (auto it = _textures.find(path); it != _textures.end())
        return it->second.get();
    std::string file;
    std::error_code ec;
    // A path that is a file as it stands wins over the resource roots. The error code keeps a
    // failed check from throwing.
    if (std::filesystem::is_regular_file(path, ec))
        file = path;
    else if (auto found = Resources::Resolve(path, {".png", ""}))
        file = *found;
    SDL_Surface* surface = file.empty() ? nullptr : IMG_Load(file.c_str());
    if (!surface) {
        Log::Warning("picture not found: " + path);
        _textures[path] = nullptr;
        return nullptr;
    }
    // One pixel format for every sprite keeps blits simple.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return Adopt(path, converted);
}

// Replacing a name destroys its former picture; a null surface leaves an entry for which Get
// returns null.
const Texture* SpriteTextureCache::Adopt(const std::string& name, SDL_Surface* surface) {
    auto& slot = _textures[name];
    slot = surface ? std::make_unique<Texture>(name, surface) : nullptr;
    return slot.get();
}

void SpriteTextureCache::Clear() {
    _textures.clear();
}

} // namespace qh
