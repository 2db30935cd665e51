/*
 * Turns a resource path into an SDL texture, decoding a file on first request and serving later
 * requests from one process-wide table tied to the current renderer's serial. When the serial has
 * changed, the table is emptied before the lookup. Returned pointers stay owned by the cache, so
 * callers must not destroy them.
 */
#include "engine/ui/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <map>
#include <set>

namespace qh {
namespace {

struct CacheState {
    std::uint64_t rendererSerial = 0;
    std::map<std::string, SDL_Texture*> textures;
    std::set<std::string> missing;
};

CacheState& State() {
    static CacheState s;
    return s;
}

} // namespace

SDL_Texture* TextureCache::Get(const std::string& path) {
    Renderer* renderer = Renderer::Current();
    if (!renderer || !renderer->sdl() || path.empty())
        return nullptr;
    CacheState& s = State();
    if (s.rendererSerial != renderer->serial()) {
        // The textures went with their renderer; only the names are left.
        s.textures.clear();
        s.rendererSerial = renderer->serial();
    }
    if (auto it = s.textures.find(path); it != s.textures.end())
        return it->second;
    if (s.missing.count(path))
        return nullptr;
    auto file = Resources::Resolve(path, {".png", ""});
    SDL_Surface* surface = file ? IMG_Load(file->c_str()) : nullptr;
    if (!surface) {
        Log::Warning("UI texture not found: " + path +
                     (file ? std::string(" (") + IMG_GetError() + ")" : ""));
        // Remembered until Clear(), even across renderers, so a file added later is not noticed
        // before then.
        s.missing.insert(path);
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer->sdl(), surface);
    SDL_FreeSurface(surface);
    if (tex)
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // A failed upload is stored as null too, so it is not retried on each call.
    s.textures[path] = tex;
    return tex;
}

void TextureCache::Clear() {
    CacheState& s = State();
    Renderer* renderer = Renderer::Current();
    // SDL frees textures together with their renderer, so pointers from an earlier one must not be
    // destroyed again.
    if (renderer && renderer->serial() == s.rendererSerial)
        for (auto& [path, tex] : s.textures)
            if (tex)
                SDL_DestroyTexture(tex);
    s.textures.clear();
    s.missing.clear();
}

} // namespace qh
