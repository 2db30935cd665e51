/*
 * Draws a label in three cached stages: Layout breaks the text into lines and renders them to a
 * surface, TextureFor uploads that surface, and PopulateMesh places one textured quad in the
 * rectangle. Layout must run before TextureFor, which reads the block it left. The measuring
 * methods share the same single block, so measuring at the width and scale used for drawing costs
 * no second rendering. The counter _blocksMade links the stages: a texture is current only while
 * it carries the latest block's number.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/LineBreaker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace qh {
namespace {

struct FontPair {
    TTF_Font* main = nullptr;
    TTF_Font* fallback = nullptr;
    // The main font wins whenever it has the glyph, and is also the answer when neither font has
    // it.
    TTF_Font* For(char32_t cp) const {
        if (FontCache::Provides(main, cp) || !fallback)
            return main;
        return FontCache::Provides(fallback, cp) ? fallback : main;
    }
    // A missing font or failed lookup measures as zero width.
    float Advance(char32_t cp) const {
        TTF_Font* f = For(cp);
        int minx, maxx, miny, maxy, adv = 0;
        if (!f || TTF_GlyphMetrics32(f, (Uint32)cp, &minx, &maxx, &miny, &maxy, &adv) != 0)
            return 0;
        return (float)adv;
    }
};

// Both slot functions depend on the enum's order, three columns by three rows: MiddleRight is 5,
// so 5 % 3 = 2 (right) and 5 / 3 = 1 (middle).
int HorizontalSlot(TextAnchor a) {
    return (int)a % 3;
} // 0 left, 1 centre, 2 right
int VerticalSlot(TextAnchor a) {
    return (int)a / 3;
} // 0 upper, 1 middle, 2 lower

SDL_Color ToSdl(Color c) {
    return {ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), 255};
}

// Solid rendering gives a surface whose background is colour-keyed, so the blit copies just the
// glyph dots and leaves earlier runs intact.
void BlitRun(SDL_Surface* dst, TTF_Font* font, const std::string& utf8, Color color, int x, int y) {
    if (utf8.empty())
        return;
    SDL_Surface* run = TTF_RenderUTF8_Solid(font, utf8.c_str(), ToSdl(color));
    if (!run)
        return;
    SDL_Rect at{x, y, run->w, run->h};
    SDL_BlitSurface(run, nullptr, dst, &at);
    SDL_FreeSurface(run);
}

} // namespace

Text::~Text() {
    FreeTexture();
    if (_block.surface)
        SDL_FreeSurface(_block.surface);
}

int Text::PixelSize(float scale) const {
    int px = std::max(1, (int)std::lround(fontSize * scale));
    // From 12 px up the size goes to the nearest multiple of 16, at least 16: 23 becomes 16, 24
    // becomes 32 and 40 becomes 48. Smaller sizes stay as they are.
    if (pixelSnap && px >= 12)
        px = std::max(16, (int)std::lround(px / 16.0) * 16);
    return px;
}

const Text::Block& Text::Layout(int widthPx, float scale) {
    // The font is drawn at its own 16 px design size and enlarged by whole pixels, so bigger
    // text keeps the chunky dots instead of turning into thin outlines.
    int finalPx = PixelSize(scale);
    // A final size of 48 gives k = 3 and px = 16. From here on, widths and heights are in font
    // pixels, k screen pixels each.
    int k = pixelSnap && finalPx >= 16 ? finalPx / 16 : 1;
    int px = finalPx / k;
    widthPx /= k;
    Color base = color;
    // Only the colours' channels reach the block: the alpha is the vertices' (the shadow's says
    // whether there is one).
    LayoutKey key{px,
                  k,
                  widthPx,
                  wrap,
                  richText,
                  lineSpacing,
                  HorizontalSlot(alignment),
                  {base.r, base.g, base.b, 1},
                  {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a > 0 ? 1.f : 0.f}};
    // A fade changes only the alpha, which the key leaves out, so it reuses the block.
    if (_blockMade && key == _blockKey && text == _blockText)
        return _block;
    _blockMade = true;
    _blockKey = key;
    _blockText = text;
    // Counted even if the layout below stops early, so a texture of the previous block no longer
    // matches.
    ++_blocksMade;
    if (_block.surface)
        SDL_FreeSurface(_block.surface);
    // Reset only after the old surface is freed, since this drops the pointer. Early returns below
    // then hand out a block with no surface.
    _block = {};

    FontPair fonts{FontCache::Main(px), FontCache::Fallback(std::max(8, px / 8 * 8))};
    if (!fonts.main)
        return _block;
    std::vector<StyledChar> chars = RichText::Parse(text, {base.r, base.g, base.b, 1.f}, richText);
    std::u32string cps;
    cps.reserve(chars.size());
    for (auto& c : chars)
        cps.push_back(c.codepoint);
    // Lines are measured with the same per-glyph font choice that draws them. Without a positive
    // width there is nothing to wrap to, so wrapping is off.
    auto lines = LineBreaker::Break(
        cps, (float)widthPx, [&](char32_t cp) { return fonts.Advance(cp); }, wrap && widthPx > 0);

    int lineHeight = std::max(1, (int)std::lround(TTF_FontLineSkip(fonts.main) * lineSpacing));
    int maxWidth = 0;
    for (auto& l : lines)
        maxWidth = std::max(maxWidth, (int)std::ceil(l.width));
    // The surface spans at least the layout width, which gives short lines room to be aligned; a
    // longer unbroken line widens it.
    int w = std::max(maxWidth, widthPx);
    int h = lineHeight * (int)lines.size();
    _block.lines = (int)lines.size();
    _block.width = w;
    _block.height = h;
    _block.scale = k;
    // Text with no visible width keeps its line count and height for measuring but gets no
    // surface.
    if (w <= 0 || h <= 0 || maxWidth == 0)
        return _block;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return _block;
    // Zero is fully transparent, so only the glyph dots will show.
    SDL_FillRect(surface, nullptr, 0);
    int mainAscent = TTF_FontAscent(fonts.main);
    int fallbackAscent = fonts.fallback ? TTF_FontAscent(fonts.fallback) : mainAscent;
    int shadow = 1;
    bool withShadow = shadowColor.a > 0;
    // Shadows first, so no glyph is covered by its neighbour's shadow.
    for (int pass = withShadow ? 0 : 1; pass < 2; ++pass) {
        for (size_t li = 0; li < lines.size(); ++li) {
            const auto& line = lines[li];
            int lw = (int)std::ceil(line.width);
            int slot = HorizontalSlot(alignment);
            int x = slot == 0 ? 0 : slot == 1 ? (w - lw) / 2 : w - lw;
            int y = (int)li * lineHeight;
            size_t k = line.begin;
            while (k < line.end) {
                TTF_Font* font = fonts.For(chars[k].codepoint);
                Color c = chars[k].color;
                std::string run;
                float runWidth = 0;
                size_t j = k;
                // A run extends while font and colour stay the same, because one render call takes
                // a single font and a single colour.
                for (; j < line.end && fonts.For(chars[j].codepoint) == font && chars[j].color == c; ++j) {
                    run += RichText::Encode(chars[j].codepoint);
                    runWidth += fonts.Advance(chars[j].codepoint);
                }
                // Runs are placed by their top edge, so the difference in ascent puts both fonts
                // on one baseline: ascents of 14 and 12 move the fallback down by 2.
                int dy = font == fonts.main ? 0 : mainAscent - fallbackAscent;
                if (pass == 0)
                    BlitRun(surface, font, run, shadowColor, x + shadow, y + dy + shadow);
                else
                    BlitRun(surface, font, run, c, x, y + dy);
                x += (int)std::lround(runWidth);
                k = j;
            }
        }
    }
    _block.surface = surface;
    return _block;
}

void Text::FreeTexture() {
    Renderer::DestroyTexture(_texture, _textureSerial);
    _texture = nullptr;
    _textureBlock = 0;
}

SDL_Texture* Text::TextureFor(SDL_Renderer* sdl) {
    Renderer* r = Renderer::Current();
    if (!r || !_block.surface)
        return nullptr;
    // A texture belongs to the renderer that made it, so a new renderer serial forces an upload
    // just as a new block does.
    if (_texture && _textureSerial == r->serial() && _textureBlock == _blocksMade)
        return _texture;
    FreeTexture();
    _texture = SDL_CreateTextureFromSurface(sdl, _block.surface);
    // Blending lets the transparent background of the surface show what lies behind the text.
    if (_texture)
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    _textureSerial = r->serial();
    _textureBlock = _blocksMade;
    return _texture;
}

// Covers the fields declared in this class that Layout and PopulateMesh read.
void Text::AddMeshInputs(MeshInputs& in) const {
    in.AddText(text);
    in.Add(fontSize);
    in.Add(alignment);
    in.Add(lineSpacing);
    in.Add(wrap);
    in.Add(richText);
    in.Add(pixelSnap);
    in.Add(shadowColor);
}

void Text::PopulateMesh(UIMesh& mesh, const SDL_Rect& rect, Color, float scale) {
    Renderer* r = Renderer::Current();
    if (!r || text.empty())
        return;
    const Block& b = Layout(rect.w, scale);
    SDL_Texture* tex = TextureFor(r->sdl());
    if (!tex)
        return;
    int h = HorizontalSlot(alignment), v = VerticalSlot(alignment);
    // Back from font pixels to screen pixels; the quad is a whole multiple of the surface, which
    // keeps the dots square.
    int bw = b.width * b.scale, bh = b.height * b.scale;
    int x = h == 0 ? rect.x : h == 1 ? rect.x + (rect.w - bw) / 2 : rect.x + rect.w - bw;
    // Text taller than the rectangle is not cut here: 144 in 100, set to the middle, starts 22
    // pixels above the top edge.
    int y = v == 0 ? rect.y : v == 1 ? rect.y + (rect.h - bh) / 2 : rect.y + rect.h - bh;
    // The glyph colours are in the texture; the vertices carry the tint and the fade.
    float alpha = color.a * tint.a * CanvasGroup::EffectiveAlpha(gameObject());
    mesh.AddQuad({(float)x, (float)y, (float)bw, (float)bh}, {tint.r, tint.g, tint.b, alpha}, tex);
}

// Without a RectTransform the width is 0, which turns wrapping off.
const Text::Block& Text::LayoutOnScreen(float& scale) {
    auto* rt = rectTransform();
    Canvas* canvas = Canvas::Of(gameObject());
    int sw = Screen::width(), sh = Screen::height();
    scale = canvas ? canvas->ScaleFactor(sw, sh) : 1.f;
    return Layout(rt ? rt->ScreenRect(sw, sh).w : 0, scale);
}

Vec2 Text::PreferredSize() {
    float scale = 1.f;
    const Block& b = LayoutOnScreen(scale);
    int maxLine = b.surface ? b.width * b.scale : 0;
    // Screen pixels divided by the canvas scale give canvas units: 16 font pixels at k = 3 are 48
    // pixels, or 32 units at scale 1.5.
    return {maxLine / scale, b.height * b.scale / scale};
}

int Text::LineCount() {
    float scale = 1.f;
    return LayoutOnScreen(scale).lines;
}

} // namespace qh
