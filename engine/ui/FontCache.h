#pragma once
#include <SDL_ttf.h>

#include <string>

namespace qh {

// Opened fonts by file and pixel size. The interface's font is the DotGothic16 pixel font; the
// Misaki gothic font stands in for the few glyphs it lacks.
class FontCache {
public:
    static constexpr const char* MAIN_FONT = "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf";
    static constexpr const char* FALLBACK_FONT = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";

    // nullptr (reported once per file) when the font cannot be opened.
    static TTF_Font* Get(const std::string& path, int pixelSize);
    // The main font is opened at this horizontal resolution (72 vertically): see FontCache::Get.
    static constexpr unsigned MAIN_FONT_HORIZONTAL_DPI = 73;
    static TTF_Font* Main(int pixelSize) { return Get(MAIN_FONT, pixelSize); }
    static TTF_Font* Fallback(int pixelSize) { return Get(FALLBACK_FONT, pixelSize); }
    static bool Provides(TTF_Font* font, char32_t codepoint);
};

} // namespace qh
