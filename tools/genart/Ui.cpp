/*
 * Draws the interface pictures in memory, from two full scenes to icons, gauges and joystick
 * parts, and passes them to an AssetOutput as PNG files. The small painters such as Sky, Treeline
 * and House draw straight onto an Image passed by reference and keep no state of their own. A
 * later call covers what earlier ones drew, so the order of calls in a scene is its depth order,
 * from the sky forward.
 */
#include <cmath>
#include <string>

#include "tools/genart/Draw.h"
#include "tools/genart/Generators.h"

namespace genart {
namespace {

// Blends by stepping from x towards y; the subtraction is done in int, so it may go negative: 200
// to 100 at t 0.25 gives 175. Keep t within 0 to 1 so the result fits a byte. The alpha of both
// inputs is dropped and the result is opaque.
Rgba Mix(Rgba a, Rgba b, float t) {
    auto m = [&](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

// Banded vertical gradient: pixel art keeps hard steps rather than smooth ramps.
void Sky(Image& img, Rgba top, Rgba bottom, int bands) {
    for (int y = 0; y < img.Height(); ++y) {
        // Dividing by bands - 1 lets the last band reach the bottom colour exactly, so bands must
        // be at least 2. In a 240-row image with 8 bands, row 75 gives floor(2.5) = 2 and t = 2/7.
        float t = std::floor(static_cast<float>(y) / img.Height() * bands) / (bands - 1);
        HLine(img, 0, img.Width() - 1, y, Mix(top, bottom, std::min(1.f, t)));
    }
}

void Stars(Image& img, int maxY, int count, int seed) {
    for (int k = 0; k < count; ++k) {
        int x = Hash(k, seed, 1) % img.Width(), y = Hash(k, seed, 2) % maxY;
        img.Set(x, y, k % 7 == 0 ? pal::Yellow.hi : pal::White);
        // The 3 by 3 ring starts one pixel up and left, which puts its open centre on the star.
        if (k % 11 == 0)
            Pattern(img, x - 1, y - 1, {".#.", "#.#", ".#."}, {{'#', pal::Night.hi}});
    }
}

void House(Image& img, int x, int base, int w, int h, Rgba body, Rgba window, bool lit) {
    FillRect(img, x, base - h, w, h, body);
    // The eaves reach 2 pixels past the walls. For x 12, base 200, w 20 and h 14, the walls start
    // at row 186 and the roof peaks at (22, 175).
    FillPolygon(
        img, {{x - 2.f, base - h + 0.f}, {x + w / 2.f, base - h - w * 0.55f}, {x + w + 2.f, base - h + 0.f}},
        body);
    if (lit)
        FillRect(img, x + w / 2 - 1, base - h / 2 - 1, 3, 3, window);
}

void Treeline(Image& img, int base, int height, Rgba c, int seed) {
    // Triangles 9 pixels wide every 5 pixels overlap, and starting before the left edge and
    // running past the right one leaves no gap at the sides.
    for (int x = -4; x < img.Width() + 4; x += 5) {
        int h = height + static_cast<int>(Hash(x, seed, 3) % 8);
        FillPolygon(img, {{x - 4.f, base + 0.f}, {x + 0.5f, base - h + 0.f}, {x + 5.f, base + 0.f}}, c);
    }
    FillRect(img, 0, base, img.Width(), img.Height() - base, c);
}

// The title picture: the village asleep under a night sky, the forest dark behind it.
Image Title() {
    Image img(160, 240);
    Sky(img, pal::Night.lo, pal::Purple.lo, 8);
    Stars(img, 150, 70, 5);
    FillEllipse(img, 118, 44, 12, 12, pal::Yellow.hi);
    // A disc in a sky colour, shifted right and up, bites the moon into a crescent. The mix of 0.2
    // lies near the band behind it, rows 30 to 59, where t is 1/7.
    FillEllipse(img, 123, 40, 10, 10, Mix(pal::Night.lo, pal::Purple.lo, 0.2f));
    Treeline(img, 170, 26, pal::Night.base, 7);
    Treeline(img, 182, 18, pal::DarkLeaf.lo, 8);
    Rgba dark = pal::Outline;
    FillRect(img, 0, 196, 160, 44, dark);
    House(img, 12, 200, 20, 14, dark, pal::Yellow.hi, true);
    House(img, 40, 202, 16, 11, dark, pal::Yellow.hi, false);
    // The church: a tall spire with its cross.
    FillRect(img, 70, 170, 14, 32, dark);
    FillPolygon(img, {{68, 171}, {77, 150}, {86, 171}}, dark);
    VLine(img, 77, 141, 150, dark);
    HLine(img, 75, 79, 144, dark);
    FillRect(img, 75, 182, 4, 6, pal::Yellow.base);
    House(img, 96, 201, 22, 15, dark, pal::Yellow.hi, true);
    House(img, 128, 200, 18, 12, dark, pal::Yellow.hi, true);
    for (int x = 0; x < 160; x += 6)
        FillRect(img, x, 203, 2, 5, dark);
    HLine(img, 0, 159, 205, dark);
    FillRect(img, 0, 208, 160, 32, pal::Outline);
    return img;
}

// The closing picture of the epilogue: dawn over the village.
Image ToBeContinued() {
    Image img(160, 96);
    Sky(img, pal::Blue.hi, pal::Orange.hi, 6);
    FillEllipse(img, 80, 70, 16, 16, pal::Yellow.hi);
    // Drawn after the sun, so the trees and the fill below row 70 hide its lower part.
    Treeline(img, 70, 14, pal::Leaf.lo, 3);
    FillRect(img, 0, 76, 160, 20, pal::Grass.lo);
    House(img, 20, 80, 18, 12, pal::RoofRed.lo, pal::Yellow.hi, false);
    House(img, 110, 80, 20, 13, pal::RoofBlue.lo, pal::Yellow.hi, false);
    FillRect(img, 72, 62, 14, 20, pal::Stone.lo);
    FillPolygon(img, {{70, 63}, {79, 46}, {88, 63}}, pal::Stone.lo);
    return img;
}

Image Icon(std::initializer_list<std::string_view> rows) {
    Image img(24, 24);
    FillEllipse(img, 12, 12, 11, 11, pal::Cloth.hi);
    StrokeEllipse(img, 12, 12, 11, 11, pal::Cloth.lo);
    Pattern(img, 4, 4, rows,
            {{'#', pal::Dark.base},
             {'l', pal::Water.hi},
             {'y', pal::Yellow.base},
             {'b', pal::Brown.base},
             {'t', pal::Tan.base},
             {'g', pal::Grey.base}});
    AddOutline(img);
    return img;
}

Image GaugeFrame() {
    Image img(52, 10);
    FillRect(img, 0, 0, 52, 10, pal::Outline);
    StrokeRect(img, 1, 1, 50, 8, pal::Metal.base);
    HLine(img, 1, 50, 1, pal::Metal.hi);
    // The opening is 48 by 6 pixels starting at (2, 2), the exact size of a GaugeBar; change the
    // two together.
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 50; ++x)
            img.Set(x, y, {});
    return img;
}

Image GaugeBar(const Ramp& r) {
    Image img(48, 6);
    FillRect(img, 0, 0, 48, 6, r.base);
    HLine(img, 0, 47, 0, r.hi);
    HLine(img, 0, 47, 1, r.hi);
    HLine(img, 0, 47, 5, r.lo);
    return img;
}

Image JoystickBase() {
    Image img(64, 64);
    FillEllipse(img, 32, 32, 31, 31, pal::Dark.base.WithAlpha(140));
    StrokeEllipse(img, 32, 32, 31, 31, pal::Cloth.hi.WithAlpha(200));
    StrokeEllipse(img, 32, 32, 20, 20, pal::Cloth.base.WithAlpha(90));
    return img;
}

Image JoystickStick() {
    Image img(28, 28);
    FillEllipse(img, 14, 14, 13, 13, pal::Cloth.base);
    FillEllipse(img, 12, 11, 8, 8, pal::Cloth.hi);
    StrokeEllipse(img, 14, 14, 13, 13, pal::Cloth.lo);
    return img;
}

} // namespace

void WriteUi(AssetOutput& out) {
    const std::string dir = "Sprites/UI/";
    out.Png(dir + "Title.png", Title());
    out.Png(dir + "ToBeContinued.png", ToBeContinued());
    out.Png(dir + "IconSearch.png", Icon({"..####......", ".#llll#.....", "#ll...l#....", "#l.....#....",
                                          "#l.....#....", "#......#....", ".#....#.....", "..####.#....",
                                          ".......##...", "........##..", ".........##.", "..........#."}));
    out.Png(dir + "IconItem.png",
            Icon({"....####....", "...#....#...", "...#....#...", ".##########.", ".#bbbbbbbb#.",
                  ".#bbbyybbb#.", ".#bbbyybbb#.", ".#bbbbbbbb#.", ".#bbbbbbbb#.", ".##########."}));
    out.Png(dir + "IconMenu.png", Icon({"", "", "############", "############", "", "", "############",
                                        "############", "", "", "############", "############"}));
    out.Png(dir + "IconHint.png",
            Icon({"....####....", "...#yyyy#...", "..#yyyyyy#..", "..#yyyyyy#..", "..#yyyyyy#..",
                  "...#yyyy#...", "....#yy#....", "....gggg....", "....gggg....", ".....gg....."}));
    out.Png(dir + "HpGaugeFrame.png", GaugeFrame());
    // Back and fill come from the same painter, so they match in size and shading rows and differ
    // only in their ramp.
    out.Png(dir + "HpGaugeBack.png", GaugeBar(pal::Dark));
    out.Png(dir + "HpGaugeFill.png", GaugeBar(pal::Green));
    out.Png(dir + "JoystickBase.png", JoystickBase());
    out.Png(dir + "JoystickStick.png", JoystickStick());
}

} // namespace genart
