/*
 * Checks text by drawing it and reading the pixels back. A label is placed on a canvas with a
 * black backdrop, a frame is drawn, and the label's screen rectangle is scanned for the colours
 * used and the box around the lit pixels. A scan sees the last frame drawn, so Draw must come
 * between setting up a label and scanning it. Line counts and pixel sizes are asked of the text
 * component directly, with no frame drawn.
 */
#include "UiTestSupport.h"

#include "engine/ui/FontCache.h"
#include "engine/ui/Text.h"

#include <set>
#include <tuple>

namespace qh {
namespace {

using testing::UiFixture;

class TextTest : public UiFixture {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas", 0);
        // A black backdrop, so every pixel is either background or glyph.
        MakeRect("Back", canvas, 0, 0, 1280, 2276)->AddComponent<Image>()->color = Color::Black();
    }
    // Position and size are in canvas units, not pixels. Tests that need a pixel width divide it
    // by 540 / 1280, the scale of this screen.
    Text* MakeText(const std::string& s, float x, float y, float w, float h) {
        auto* t = MakeRect("Label", canvas, x, y, w, h)->AddComponent<Text>();
        t->text = s;
        t->fontSize = 38; // 16 px at this screen's scale
        return t;
    }
    // Distinct colours and the bounding box of non-black pixels inside a screen rectangle.
    struct Scan {
        std::set<std::tuple<int, int, int>> colours;
        // The bounds start inside out, so the first lit pixel replaces all four. If nothing is lit
        // they keep these values, so check lit before using them.
        int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1, lit = 0;
    };
    Scan ScanRect(SDL_Rect r) const {
        Scan s;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                Color c = renderer->PixelAt(x, y);
                // Rounding to whole 0-255 steps lets colours be compared exactly as a set, free of
                // float noise.
                int R = (int)std::lround(c.r * 255), G = (int)std::lround(c.g * 255),
                    B = (int)std::lround(c.b * 255);
                // Black goes into the colour set too, but the continue below keeps it out of the
                // lit count and the box.
                s.colours.insert({R, G, B});
                if (R + G + B == 0)
                    continue;
                ++s.lit;
                s.minX = std::min(s.minX, x);
                s.maxX = std::max(s.maxX, x);
                s.minY = std::min(s.minY, y);
                s.maxY = std::max(s.maxY, y);
            }
        return s;
    }
};

TEST_F(TextTest, GlyphsAreCrispAndInTheirColours) {
    Text* t = MakeText("宿のカギ<color=#FF0000>スイカ</color>", 100, 1000, 1000, 100);
    Draw();
    Scan s = ScanRect(t->rectTransform()->ScreenRect(W, H));
    EXPECT_GT(s.lit, 50);
    // Solid rendering: black, white and the red of the markup, nothing in between.
    EXPECT_EQ(s.colours, (std::set<std::tuple<int, int, int>>{{0, 0, 0}, {255, 255, 255}, {255, 0, 0}}));
}

TEST_F(TextTest, StrokesAreOneDotWideAtTheDesignSize) {
    // Kana the font's hinting once drew with doubled strokes: a one-dot design has (nearly) no
    // solid 2 x 2 block of lit pixels; the doubled ones had over ninety.
    Text* t = MakeText("りざおギらい", 100, 1000, 1000, 100);
    Draw();
    SDL_Rect r = t->rectTransform()->ScreenRect(W, H);
    // Looks up single pixels after the Draw above; the loops stop one short of the right and
    // bottom edges because each block also reads x + 1 and y + 1.
    auto lit = [&](int x, int y) {
        Color c = renderer->PixelAt(x, y);
        return c.r + c.g + c.b > 0;
    };
    // Blocks overlap, so a solid area of 3 x 2 pixels counts as two.
    int blocks = 0;
    for (int y = r.y; y + 1 < r.y + r.h; ++y)
        for (int x = r.x; x + 1 < r.x + r.w; ++x)
            blocks += lit(x, y) && lit(x + 1, y) && lit(x, y + 1) && lit(x + 1, y + 1);
    // Keeps a label that drew nothing from passing the upper limit on blocks below.
    EXPECT_GT(ScanRect(r).lit, 100);
    EXPECT_LE(blocks, 6);
}

TEST_F(TextTest, MissingGlyphComesFromTheFallbackFont) {
    ASSERT_NE(FontCache::Main(16), nullptr);
    // First shows that the main font lacks the character, so that the pixels found below must come
    // from another font.
    EXPECT_FALSE(FontCache::Provides(FontCache::Main(16), U'牙'));
    EXPECT_TRUE(FontCache::Provides(FontCache::Fallback(16), U'牙'));
    Text* t = MakeText("牙", 100, 1000, 400, 100);
    Draw();
    Scan s = ScanRect(t->rectTransform()->ScreenRect(W, H));
    EXPECT_GT(s.lit, 10);
    EXPECT_LE(s.maxX - s.minX + 1, 16) << "one glyph of the 16 px size";
}

TEST_F(TextTest, WrapsToTheRectangleWidth) {
    // 85 px wide: five 16 px glyphs per line.
    Text* t = MakeText("あいうえおかきくけこさし", 0, 1000, 85 / (540.f / 1280.f), 400);
    // Twelve glyphs at five per line: 5 + 5 + 2. Five take 80 px, while a sixth would need 96.
    EXPECT_EQ(t->LineCount(), 3);
    t->wrap = false;
    EXPECT_EQ(t->LineCount(), 1);
    t->wrap = true;
    // Three glyphs take only 48 px, so the second line comes from the newline alone.
    t->text = "あいう\nえ";
    EXPECT_EQ(t->LineCount(), 2);
}

struct AlignCase {
    TextAnchor anchor;
    // With a 16 px glyph in 160 px: 0 at the left, (160 - 16) / 2 = 72 in the centre, and 160 - 16
    // = 144 at the right.
    int wantLeft; // expected left edge of the glyphs, relative to the rectangle, in pixels
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    // Indexed by the enum's value, so the names must keep the order of TextAnchor.
    static const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    *os << names[static_cast<int>(c.anchor)];
}

class TextAlignment : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheLineInItsRectangle) {
    // 160 px wide rectangle, a single 16 px glyph that fills its cell ("■").
    Text* t = MakeText("■", 0, 1000, 160 / (540.f / 1280.f), 200);
    t->alignment = GetParam().anchor;
    Draw();
    SDL_Rect r = t->rectTransform()->ScreenRect(W, H);
    Scan s = ScanRect(r);
    // Without a lit pixel minX would still be its huge starting value, and the comparison below
    // would mean nothing.
    ASSERT_GT(s.lit, 0);
    // Only the horizontal place is checked, with 2 px of play.
    EXPECT_NEAR(s.minX - r.x, GetParam().wantLeft, 2);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0},
                                           AlignCase{TextAnchor::MiddleCenter, 72},
                                           AlignCase{TextAnchor::LowerRight, 144}));

TEST_F(TextTest, FadesWithItsCanvasGroup) {
    Text* t = MakeText("あ", 100, 1000, 400, 100);
    // The group sits on the canvas, not on the label, so the alpha has to come down from the
    // parent.
    canvas->AddComponent<CanvasGroup>()->alpha = 0.f;
    Draw();
    EXPECT_EQ(ScanRect(t->rectTransform()->ScreenRect(W, H)).lit, 0);
}

struct SnapCase {
    float fontSize;
    float scale;
    int px;
};

void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.fontSize << " at scale " << c.scale;
}

class PixelSizes : public ::testing::TestWithParam<SnapCase> {};

TEST_P(PixelSizes, SnapToTheFontGrid) {
    // A bare Text with no game object is enough, since the size is worked out from fontSize and
    // the scale passed in.
    Text t;
    t.fontSize = GetParam().fontSize;
    EXPECT_EQ(t.PixelSize(GetParam().scale), GetParam().px);
}

// 38 * 0.421875 = 16.03 and 40 gives 16.9, both 16; 30 gives 12.7 and goes up to 16, while 20
// gives 8.4 and goes down to 8. At scale 1, 40 lies midway between 32 and 48 and becomes 48.
INSTANTIATE_TEST_SUITE_P(Sizes, PixelSizes,
                         ::testing::Values(SnapCase{38, 0.421875f, 16}, SnapCase{40, 0.421875f, 16},
                                           SnapCase{76, 0.421875f, 32}, SnapCase{40, 1.f, 48},
                                           SnapCase{20, 0.421875f, 8}, SnapCase{30, 0.421875f, 16}));

} // namespace
} // namespace qh
