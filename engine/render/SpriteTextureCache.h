#pragma once
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace qh {

// Sprite pictures by resource path ("Sprites/Characters/Hero" finds Sprites/Characters/Hero.png below the
// resource roots) or by file path. Each is decoded once; a missing one is reported once and
// then skipped.
class SpriteTextureCache {
public:
    static SpriteTextureCache& Instance();

    const Texture* Get(const std::string& path);
    // Keeps a picture made in code under a name of its own (takes the surface).
    const Texture* Adopt(const std::string& name, SDL_Surface* surface);
    void Clear();
    size_t Size() const { return _textures.size(); }

private:
    std::unordered_map<std::string, std::unique_ptr<Texture>> _textures;
};

} // namespace qh
