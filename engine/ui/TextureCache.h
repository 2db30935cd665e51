#pragma once
#include <SDL.h>

#include <string>

namespace qh {

// Pictures of the interface by resource path ("UI/Icons/search"), loaded from PNG once per
// renderer. A path that cannot be found or read is reported once and yields no texture.
class TextureCache {
public:
    static SDL_Texture* Get(const std::string& resourcePath);
    // Forgets every texture (they belong to the renderer that made them).
    static void Clear();
};

} // namespace qh
