#include "engine/ui/FontCache.h"

#include "engine/core/Log.h"

#include <map>
#include <set>
#include <utility>

namespace qh {
namespace {

struct Fonts {
    bool initialised = false;
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    std::set<std::string> failed;
    // Fonts stay open for the whole run; closed at its end so leak checks stay quiet.
    ~Fonts() {
        for (auto& [key, font] : open)
            TTF_CloseFont(font);
    }
};

Fonts& State() {
    static Fonts f;
    return f;
}

} // namespace

TTF_Font* FontCache::Get(const std::string& path, int px) {
    Fonts& s = State();
    if (!s.initialised) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
            return nullptr;
        }
        s.initialised = true;
    }
    if (px < 1)
        px = 1;
    auto key = std::make_pair(path, px);
    if (auto it = s.open.find(key); it != s.open.end())
        return it->second;
    if (s.failed.count(path))
        return nullptr;
    // The pixel font's dots are 62.5 font units, so at 16 px some vertical edges fall exactly on
    // pixel centres and light two columns (を, 本, 長 drew two-dot stems). A hair wider
    // horizontal resolution moves them all off the centres the same way: one dot, one pixel.
    TTF_Font* font = path == MAIN_FONT ? TTF_OpenFontDPI(path.c_str(), px, MAIN_FONT_HORIZONTAL_DPI, 72)
                                       : TTF_OpenFont(path.c_str(), px);
    if (!font) {
        Log::Error("font not found: " + path + " (" + TTF_GetError() + ")");
        s.failed.insert(path);
        return nullptr;
    }
    // Pixel fonts: no kerning. Light hinting: the font's own monochrome hints double some strokes of
    // the 16 px kana and kanji (り, ざ, お come out bold beside thin 宿 or カ); light keeps them one dot.
    TTF_SetFontKerning(font, 0);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    s.open[key] = font;
    return font;
}

bool FontCache::Provides(TTF_Font* font, char32_t cp) {
    return font && TTF_GlyphIsProvided32(font, (Uint32)cp) != 0;
}

} // namespace qh
