#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <SDL.h>

#include <cstdint>
#include <string>

namespace qh {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label in the pixel font, drawn crisp (no smoothing), word-wrapped for Japanese inside its
// rectangle, aligned, with <color=#RRGGBB> markup. Glyphs the main font lacks come from the
// fallback font, in runs. Sizes are canvas units, scaled to whole pixels; by default the pixel
// size snaps to multiples of the font's 16 px design size, drawn at 16 px and enlarged by whole
// pixels, so every dot stays square.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    ~Text() override;

    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    bool wrap = true;
    bool richText = true;
    bool pixelSnap = true;
    // A one-pixel drop shadow under every glyph when its alpha is above zero.
    Color shadowColor = Color::Clear();

    void SetText(std::string t) { text = std::move(t); }
    // The pixel size the font is opened at for this scale.
    int PixelSize(float scale) const;
    // The size the text takes in canvas units when wrapped to its rectangle's width.
    Vec2 PreferredSize();
    // Number of lines for the current rectangle (tests, layout).
    int LineCount();

protected:
    void PopulateMesh(UIMesh& mesh, const SDL_Rect& rect, Color color, float scale) override;
    void AddMeshInputs(MeshInputs& inputs) const override;

private:
    // What a laid-out block was made from besides the text itself.
    struct LayoutKey {
        int px = 0, k = 0, widthPx = 0;
        bool wrap = false, richText = false;
        float lineSpacing = 0;
        int slot = 0;
        Color base, shadow;
        bool operator==(const LayoutKey&) const = default;
    };
    struct Block {
        SDL_Surface* surface = nullptr; // the laid-out lines, white-based colours baked in
        int lines = 0;
        int width = 0, height = 0; // of the surface, in font pixels
        int scale = 1;             // screen pixels per font pixel
    };
    // Lays the text out for a pixel width into a surface; reused while nothing changed.
    const Block& Layout(int widthPx, float scale);
    // Laid out at the rectangle's width on the screen now, at its canvas's scale (given back).
    const Block& LayoutOnScreen(float& scale);
    SDL_Texture* TextureFor(SDL_Renderer* r);
    void FreeTexture();

    Block _block;
    bool _blockMade = false;
    std::string _blockText;
    LayoutKey _blockKey;
    std::uint64_t _blocksMade = 0; // which block the texture shows
    SDL_Texture* _texture = nullptr;
    std::uint64_t _textureSerial = 0;
    std::uint64_t _textureBlock = 0;
};

} // namespace qh
