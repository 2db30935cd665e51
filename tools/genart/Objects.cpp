/*
 * Draws the objects that stand on the maps from simple shapes and writes each as a sprite sheet.
 * Most drawing functions build a bare picture and end in Finish, which adds the outline. The
 * result then goes through Single for a still object or through OpenClose for one that is animated
 * between shut and open. WriteObjects ties pictures to file names and pivots, and pictures that
 * stand in for one another share frame size and pivot so that a swap does not move the object.
 */
#include <cmath>
#include <string>

#include "tools/genart/Draw.h"
#include "tools/genart/Generators.h"
#include "tools/genart/SpriteSheet.h"

namespace genart {
namespace {

// Must be the last drawing step, since shapes added later would get no outline. Transparent gaps
// one pixel wide inside a shape are filled as well, and a shape that touches the picture's edge
// has no outline on that side.
Image Finish(Image f) {
    AddOutline(f);
    return f;
}

// Wraps a still picture as a sheet with one looping state, so it loads like the animated ones. The
// pivot is counted in pixels from the top-left of the picture.
SpriteSheet Single(const Image& img, int pivotX, int pivotY) {
    SpriteSheet s(img.Width(), img.Height(), 1);
    s.SetPivot(pivotX, pivotY);
    s.AddState("Default", {img}, 1, true);
    return s;
}

// A door in its frame; `open` runs from 0 (shut) to 1 (swung in, showing the dark room).
Image Door(float open, bool broken) {
    Image f(16, 16);
    FillRect(f, 2, 1, 12, 15, pal::Outline);
    FillRect(f, 3, 2, 10, 14, pal::Black);
    // Width of the visible door panel, rounded to the nearest pixel. For the openness values 0,
    // 0.33, 0.66 and 1 it is 10, 7, 3 and 0, and at 0 just the dark room is left.
    int w = static_cast<int>(10 * (1 - open) + 0.5f);
    const Ramp& wood = broken ? pal::DarkWood : pal::Wood;
    if (w > 0) {
        FillRect(f, 3, 2, w, 14, wood.base);
        for (int x = 3; x < 3 + w; x += 3)
            VLine(f, x, 2, 15, wood.lo);
        HLine(f, 3, 2 + w, 2, wood.hi);
        // The knob keeps its distance from the free edge, at x = 11 when shut and x = 8 at a width
        // of 7; the narrow panel goes without it.
        if (w > 6)
            f.Set(3 + w - 2, 9, pal::Gold.base);
        if (broken && w > 4) {
            Line(f, 4, 5, 10, 8, pal::Outline);
            HLine(f, 3, 2 + w, 12, pal::Wood.hi);
        }
    }
    HLine(f, 1, 14, 0, pal::Stone.base);
    return Finish(f);
}

// Samples `at` at fixed degrees of openness, so it must return pictures of w by h for any value
// from 0 to 1. The four states add eight frames, which fill two rows of the sheet. The pivot is
// the middle of the bottom row.
SpriteSheet OpenClose(const std::function<Image(float)>& at, int w, int h) {
    SpriteSheet s(w, h, 4);
    s.SetPivot(w / 2, h - 1);
    s.AddState("Closed", {at(0)}, 1, true);
    // Ends on the same picture that Open shows, so the change of state is not visible. Three
    // frames at 12 per second take a quarter of a second, and Closing mirrors this.
    s.AddState("Opening", {at(0.33f), at(0.66f), at(1)}, 12, false);
    s.AddState("Open", {at(1)}, 1, true);
    s.AddState("Closing", {at(0.66f), at(0.33f), at(0)}, 12, false);
    s.SetDefaultState("Closed");
    return s;
}

Image Chest(float open) {
    Image f(16, 16);
    FillShaded(f, 2, 7, 12, 8, pal::Wood);
    HLine(f, 2, 13, 10, pal::Gold.base);
    FillRect(f, 7, 9, 2, 3, pal::Gold.hi);
    // Below one half the lid still lies on the box and its top row is 3 when shut and 4 at 0.33,
    // as 1.32 is cut to 1. From one half on, the lid stands up behind a dark opening.
    if (open < 0.5f) {
        FillShaded(f, 2, 3 + static_cast<int>(open * 4), 12, 5, pal::RoofRed);
        HLine(f, 2, 13, 7, pal::Gold.base);
    } else {
        FillRect(f, 3, 6, 10, 2, pal::Black);
        FillShaded(f, 2, 1, 12, 4, pal::RoofRed);
        // The gold shows in the fully open picture alone, so it appears with the last frame of the
        // opening.
        if (open >= 1)
            Pattern(f, 6, 5, {".##.", "#yy#"}, {{'#', pal::Gold.base}, {'y', pal::Gold.hi}});
    }
    return Finish(f);
}

Image Grave() {
    Image f(16, 20);
    // Forms the rounded top; the rectangle below starts near the ellipse's middle, where it is
    // widest, so the two join without a step.
    FillEllipse(f, 8, 6.5f, 5.5f, 5.5f, pal::Stone.base);
    FillRect(f, 3, 6, 11, 11, pal::Stone.base);
    VLine(f, 13, 5, 16, pal::Stone.lo);
    HLine(f, 4, 12, 2, pal::Stone.hi);
    Pattern(f, 6, 5, {"..#..", "#####", "..#..", "..#.."}, {{'#', pal::Stone.lo}});
    FillRect(f, 1, 17, 14, 2, pal::Soil.base);
    return Finish(f);
}

Image Watermelon() {
    Image f(16, 16);
    FillEllipse(f, 8, 10, 6, 4.5f, pal::Green.base);
    for (int x = 3; x <= 13; x += 3)
        VLine(f, x, 7, 13, pal::Green.lo);
    f.Set(6, 7, pal::Green.hi);
    f.Set(8, 5, pal::Brown.base);
    return Finish(f);
}

// Draws straight into the caller's picture, and Cart relies on that rather than on the returned
// copy. It adds no outline, so that the finished cart gets one around the whole load.
Image Crate(Image& f, int x, int y, int w, int h) {
    FillShaded(f, x, y, w, h, pal::Wood);
    Line(f, x, y, x + w - 1, y + h - 1, pal::Wood.lo);
    return f;
}

Image Cart(bool loaded) {
    Image f(32, 24);
    FillShaded(f, 3, 10, 24, 6, pal::Wood);
    HLine(f, 3, 26, 12, pal::Wood.lo);
    Line(f, 26, 13, 31, 11, pal::DarkWood.base);
    FillEllipse(f, 8, 18, 4, 4, pal::DarkWood.base);
    FillEllipse(f, 22, 18, 4, 4, pal::DarkWood.base);
    f.Set(8, 18, pal::Metal.base);
    f.Set(22, 18, pal::Metal.base);
    if (loaded) {
        // The load rests on the cart bed, whose top row is 10: the crates end there with 3 + 7 and
        // 5 + 5, the sack with 7 + 3.
        Crate(f, 5, 3, 8, 7);
        Crate(f, 14, 5, 7, 5);
        FillEllipse(f, 23, 7, 3, 3, pal::Tan.base);
    }
    return Finish(f);
}

Image Stump(bool withAx) {
    Image f(16, 16);
    FillRect(f, 3, 8, 10, 6, pal::Wood.base);
    FillEllipse(f, 8, 8, 5, 2, pal::Tan.base);
    StrokeEllipse(f, 8, 8, 2.5f, 1, pal::Wood.base);
    HLine(f, 2, 13, 14, pal::Wood.lo);
    if (withAx) {
        VLine(f, 10, 1, 7, pal::Wood.lo);
        // Drawn after the handle, so the upper row of the axe head covers it; the gap in the lower
        // row lets it show through again.
        Pattern(f, 7, 5, {"####", "###."}, {{'#', pal::Metal.base}});
    }
    return Finish(f);
}

Image StoneWall(int h) {
    Image f(16, h);
    for (int y = 0; y < h; y += 4)
        for (int x = -((y / 4) % 2) * 4; x < 16; x += 8) {
            FillShaded(f, x, y, 8, 4, pal::Stone);
            StrokeRect(f, x, y, 8, 4, pal::Stone.lo);
        }
    return f;
}

Image Ladder() {
    Image f(16, 32);
    VLine(f, 3, 1, 31, pal::Wood.base);
    VLine(f, 12, 1, 31, pal::Wood.base);
    VLine(f, 4, 1, 31, pal::Wood.lo);
    VLine(f, 13, 1, 31, pal::Wood.lo);
    // Rungs lie at rows 4, 9, 14, 19, 24 and 29. Of the four empty rows between two rungs the
    // outline takes two, so the background still shows through the ladder.
    for (int y = 4; y < 31; y += 5)
        HLine(f, 4, 11, y, pal::Wood.hi);
    return Finish(f);
}

Image FishingRod() {
    Image f(16, 16);
    Line(f, 1, 14, 12, 2, pal::Wood.lo);
    Line(f, 12, 2, 15, 12, pal::Cloth.base);
    f.Set(15, 13, pal::Red.base);
    // Returned without Finish, because an outline would make the thin rod and its line three
    // pixels thick.
    return f;
}

Image Cauldron(int fill) {
    Image f(16, 16);
    FillEllipse(f, 8, 10, 6.5f, 5, pal::Dark.base);
    FillEllipse(f, 6, 9, 2, 2, pal::Dark.hi);
    FillRect(f, 2, 4, 12, 2, pal::Dark.lo);
    // 0 is empty, 1 is water, and other values give the green brew; the bubbles below belong to 2
    // alone. When empty, the upper surface row takes the rim's colour.
    Rgba top = fill == 0 ? pal::Black : fill == 1 ? pal::Water.base : pal::Green.hi;
    HLine(f, 3, 12, 5, top);
    HLine(f, 4, 11, 4, fill == 0 ? pal::Dark.lo : top);
    if (fill == 2) {
        f.Set(5, 4, pal::Cloth.hi);
        f.Set(9, 3, pal::Green.hi);
    }
    FillRect(f, 3, 14, 2, 2, pal::Dark.lo);
    FillRect(f, 11, 14, 2, 2, pal::Dark.lo);
    return Finish(f);
}

// Things floating in the cauldron, drawn over its mouth.
Image InCauldron(char what) {
    // Uses the cauldron's frame size and, in WriteObjects, its pivot, so both drawn at one
    // position put the contents at the mouth, in the top rows. 'k' and 'w' pick their own shapes
    // and any other letter gives the fish.
    Image f(16, 16);
    if (what == 'k')
        Pattern(f, 5, 0, {".###.", "#p#p#", "#####", "..w..", "..w.."},
                {{'#', pal::Purple.base}, {'p', pal::Pink.hi}, {'w', pal::Cloth.base}});
    else if (what == 'w')
        FillEllipse(f, 8, 2.5f, 4, 2.5f, pal::Green.base), HLine(f, 5, 11, 3, pal::Red.base);
    else
        Pattern(f, 3, 1, {"..####..", ".#e####.#", "#########", ".######.#"},
                {{'#', pal::Blue.hi}, {'e', pal::Eye}});
    return Finish(f);
}

Image Stove(bool burning, int frame) {
    Image f(16, 16);
    FillShaded(f, 1, 4, 14, 11, pal::Stone);
    FillRect(f, 4, 8, 8, 6, pal::Black);
    FillRect(f, 4, 12, 8, 2, pal::DarkWood.base);
    // The flame starts at row 7 or 8 depending on the frame, which makes it flicker by a pixel.
    // Its last row is then 10 or 11, so it stays above the firewood at row 12.
    if (burning)
        Pattern(f, 5, 7 + frame % 2, {".r..r.", "rryrrr", "ryyyyr", ".ywwy."},
                {{'r', pal::Fire.lo}, {'y', pal::Fire.base}, {'w', pal::Fire.hi}});
    HLine(f, 1, 14, 4, pal::Stone.hi);
    return Finish(f);
}

Image Lumber(bool laidOut) {
    Image f(16, 16);
    int n = laidOut ? 4 : 3;
    for (int i = 0; i < n; ++i) {
        // Laid out, the four logs start at rows 4, 7, 10 and 13; piled up, the three start at 6, 9
        // and 12. The free row between two logs is filled by the outline and separates them.
        int y = laidOut ? 4 + i * 3 : 6 + i * 3;
        FillRect(f, 1, y, 14, 2, pal::Wood.base);
        HLine(f, 1, 14, y, pal::Wood.hi);
        FillEllipse(f, 14, y + 1, 1, 1, pal::Tan.base);
    }
    return Finish(f);
}

Image Dentures() {
    Image f(16, 16);
    Pattern(f, 3, 6, {".########.", "#pwwwwwwp#", "#pwwwwwwp#", ".pppppppp."},
            {{'#', pal::Pink.base}, {'p', pal::Pink.lo}, {'w', pal::White}});
    return Finish(f);
}

Image Tree(bool marked) {
    Image f(16, 32);
    FillRect(f, 6, 18, 4, 13, pal::Wood.base);
    VLine(f, 9, 18, 30, pal::Wood.lo);
    // The crown comes after the trunk and covers its top, so no gap shows between them.
    FillEllipse(f, 8, 11, 7.5f, 9, pal::Leaf.base);
    FillEllipse(f, 6, 8, 4, 4, pal::Leaf.hi);
    FillEllipse(f, 10, 15, 4, 3, pal::Leaf.lo);
    if (marked)
        Pattern(f, 6, 23, {"#..#", ".##.", "#..#"}, {{'#', pal::Red.base}});
    return Finish(f);
}

Image Mushroom(const Ramp& cap) {
    Image f(16, 16);
    FillRect(f, 7, 9, 3, 5, pal::Cloth.base);
    FillEllipse(f, 8.5f, 8, 5.5f, 3.5f, cap.base);
    f.Set(6, 7, cap.hi);
    f.Set(10, 6, pal::White);
    f.Set(8, 8, pal::White);
    HLine(f, 4, 13, 10, cap.lo);
    FillEllipse(f, 8.5f, 14, 4, 1.2f, pal::Outline.WithAlpha(70));
    return Finish(f);
}

Image CatTeaser() {
    Image f(16, 16);
    Line(f, 3, 15, 9, 6, pal::Green.lo);
    // Drawn over the end of the stalk, so the head appears to grow from it.
    FillEllipse(f, 10.5f, 4, 2, 3.5f, pal::Olive.hi);
    Line(f, 9, 2, 12, 7, pal::Olive.base);
    return Finish(f);
}

Image Boulder() {
    Image f(32, 32);
    FillEllipse(f, 16, 18, 14, 12, pal::CaveRock.base);
    FillEllipse(f, 12, 13, 7, 5, pal::CaveRock.hi);
    FillEllipse(f, 20, 24, 8, 4, pal::CaveRock.lo);
    Line(f, 14, 16, 19, 22, pal::CaveRock.lo);
    return Finish(f);
}

// Drawn in light greys: the puzzle tints the sprite with the switch's colour.
Image FloorSwitch(bool pressed) {
    Image f(16, 16);
    FillRect(f, 1, 2, 14, 13, pal::Grey.lo);
    // Both plates end at row 12, while the top edge sinks from row 3 to row 5 when pressed. The
    // raised plate also has a darker front edge two rows high, which is drawn over its lowest
    // white row.
    if (pressed) {
        FillRect(f, 3, 5, 10, 8, pal::Cloth.base);
        StrokeRect(f, 3, 5, 10, 8, pal::Cloth.lo);
    } else {
        FillRect(f, 3, 3, 10, 9, pal::White);
        HLine(f, 3, 12, 11, pal::Cloth.lo);
        HLine(f, 3, 12, 12, pal::Cloth.lo);
        StrokeRect(f, 3, 3, 10, 10, pal::Cloth.lo);
    }
    return Finish(f);
}

Image Table(bool party) {
    Image f(32, 24);
    FillShaded(f, 2, 6, 28, 12, pal::Wood);
    FillRect(f, 3, 18, 2, 5, pal::Wood.lo);
    FillRect(f, 27, 18, 2, 5, pal::Wood.lo);
    // The party setting is laid over the same table from back to front: cloth, cake, candles, then
    // the plates. Table size and legs do not change between the two pictures.
    if (party) {
        FillRect(f, 2, 6, 28, 3, pal::Cloth.hi);
        FillEllipse(f, 16, 9, 5, 3, pal::Pink.hi);
        FillRect(f, 12, 5, 9, 4, pal::Cloth.hi);
        HLine(f, 12, 20, 6, pal::Pink.base);
        Pattern(f, 13, 2, {"y.y.y", "w.w.w"}, {{'y', pal::Fire.base}, {'w', pal::White}});
        FillEllipse(f, 6, 12, 3, 2, pal::White);
        FillEllipse(f, 26, 12, 3, 2, pal::White);
        f.Set(6, 12, pal::Red.base);
        f.Set(26, 12, pal::Orange.base);
    } else {
        FillEllipse(f, 16, 11, 2, 1.5f, pal::White);
    }
    return Finish(f);
}

Image Stall() {
    Image f(32, 32);
    FillShaded(f, 2, 16, 28, 12, pal::DarkWood);
    // Five pairs of stripes, each six pixels wide, cover columns 1 to 30. The comma keeps both
    // fills inside the loop, which has no braces.
    for (int x = 1; x < 31; x += 6)
        FillRect(f, x, 4, 3, 7, pal::Purple.base), FillRect(f, x + 3, 4, 3, 7, pal::Cloth.hi);
    HLine(f, 1, 30, 11, pal::Purple.lo);
    VLine(f, 3, 11, 16, pal::Wood.lo);
    VLine(f, 28, 11, 16, pal::Wood.lo);
    FillEllipse(f, 9, 15, 2.5f, 2, pal::Gold.base);
    FillRect(f, 15, 13, 4, 3, pal::Teal.base);
    FillEllipse(f, 24, 15, 2, 2, pal::Red.base);
    return Finish(f);
}

Image Corpse() {
    Image f(16, 16);
    // The single-pixel gaps right of the head touch light pixels, so Finish turns them dark and
    // the bones stand apart.
    Pattern(f, 1, 5,
            {"..###.........", ".#####........", ".#k#k#.#.#.#..", ".#############", "..#.#..#.#.#..",
             "......#....#.."},
            {{'#', pal::Cloth.base}, {'k', pal::Outline}});
    return Finish(f);
}

Image Tsubo(bool broken) {
    Image f(16, 16);
    FillEllipse(f, 8, 10, 5, 5, pal::Orange.lo);
    FillRect(f, 6, 3, 5, 3, pal::Orange.lo);
    HLine(f, 5, 11, 3, pal::Orange.base);
    f.Set(6, 8, pal::Orange.hi);
    if (broken)
        Line(f, 5, 7, 10, 13, pal::Outline);
    return Finish(f);
}

// The festival's garland between two poles: a sagging rope hung with little flags of every colour.
Image Bunting() {
    Image f(48, 28);
    for (int x : {1, 45}) {
        FillRect(f, x, 3, 2, 25, pal::Wood.base);
        f.Set(x, 3, pal::Wood.hi);
    }
    const Ramp* colours[] = {&pal::Red, &pal::Yellow, &pal::Blue, &pal::Green, &pal::Pink};
    // Height of the rope at column x, half a sine wave between the poles: row 4 at x = 3, row 9 in
    // the middle at x = 24, and row 4 again at x = 45. The sine is not negative there, so adding
    // 0.5 and cutting rounds correctly.
    auto sag = [](int x) { return 4 + static_cast<int>(5.f * std::sin(3.14159f * (x - 3) / 42.f) + 0.5f); };
    for (int x = 3; x <= 44; ++x)
        f.Set(x, sag(x), pal::Cloth.lo);
    int k = 0;
    // Six flags fit, at x = 5, 11, 17, 23, 29 and 35; the sixth starts the five colours over.
    for (int x = 5; x + 4 <= 43; x += 6, ++k) {
        const Ramp& c = *colours[k % 5];
        // The flag hangs one row below the rope, measured at the flag's middle column, and stays
        // level even where the rope slopes.
        int top = sag(x + 2) + 1;
        for (int row = 0; row < 4; ++row)
            HLine(f, x + row / 2, x + 4 - (row + 1) / 2, top + row, row == 0 ? c.hi : c.base);
    }
    return Finish(f);
}

} // namespace

// Other data may refer to the file names used here, so a renamed file needs its users changed too.
// Each Write call produces a picture and its description, and failures collect in `out`.
void WriteObjects(AssetOutput& out) {
    const std::string dir = "Sprites/Objects/";
    OpenClose([](float t) { return Door(t, false); }, 16, 16).Write(out, dir + "Door");
    OpenClose([](float t) { return Door(t, true); }, 16, 16).Write(out, dir + "BrokenHouseDoor");
    OpenClose(Chest, 16, 16).Write(out, dir + "Takarabako");
    Single(Grave(), 8, 17).Write(out, dir + "Grave");
    Single(Watermelon(), 8, 14).Write(out, dir + "Watermelon");
    Single(Cart(true), 16, 22).Write(out, dir + "DaishaBefore");
    Single(Cart(false), 16, 22).Write(out, dir + "DaishaAfter");
    Single(Stump(true), 8, 14).Write(out, dir + "AxKirikabuBefore");
    Single(Stump(false), 8, 14).Write(out, dir + "AxKirikabuAfter");
    Single(Ladder(), 8, 31).Write(out, dir + "Hashigo");
    // Same height and pivot as the ladder above, so the two line up when placed at one position.
    Single(StoneWall(32), 8, 31).Write(out, dir + "HashigoWall");
    // The pivot is the lower end of the rod, where its line starts, and not the middle of the
    // picture.
    Single(FishingRod(), 1, 14).Write(out, dir + "Tsurizao");
    Single(Cauldron(0), 8, 15).Write(out, dir + "EmptyKama");
    Single(Cauldron(1), 8, 15).Write(out, dir + "WaterKama");
    Single(Cauldron(2), 8, 15).Write(out, dir + "KusuriKama");
    Single(InCauldron('k'), 8, 15).Write(out, dir + "KamaKinoko");
    Single(InCauldron('w'), 8, 15).Write(out, dir + "KamaWatermelon");
    Single(InCauldron('f'), 8, 15).Write(out, dir + "KamaFish");
    Single(Stove(false, 0), 8, 15).Write(out, dir + "NormalKamado");
    {
        SpriteSheet s(16, 16, 2);
        s.SetPivot(8, 15);
        // Two frames at 6 per second repeat three times a second. Size and pivot match the unlit
        // stove, so lighting it does not shift it.
        s.AddState("Loop", {Stove(true, 0), Stove(true, 1)}, 6, true);
        s.Write(out, dir + "BurningKamado");
    }
    Single(Lumber(false), 8, 15).Write(out, dir + "Mokuzai");
    Single(Lumber(true), 8, 15).Write(out, dir + "MokuzaiLaidOut");
    Single(Dentures(), 8, 12).Write(out, dir + "Ireba");
    Single(Tree(true), 8, 31).Write(out, dir + "CutWood");
    Single(Mushroom(pal::Magic), 8, 14).Write(out, dir + "Fushiginoko");
    Single(CatTeaser(), 8, 15).Write(out, dir + "Nekojarashi");
    Single(Boulder(), 16, 31).Write(out, dir + "CaveBlock");
    Single(FloorSwitch(false), 8, 15).Write(out, dir + "FloorSwitchUp");
    Single(FloorSwitch(true), 8, 15).Write(out, dir + "FloorSwitchDown");
    Single(Table(false), 16, 23).Write(out, dir + "BeforeTable");
    Single(Table(true), 16, 23).Write(out, dir + "AfterTable");
    Single(Stall(), 16, 31).Write(out, dir + "YamishouninStall");
    Single(Corpse(), 8, 12).Write(out, dir + "Shikabane");
    Single(Tsubo(false), 8, 15).Write(out, dir + "Tsubo");
    Single(Bunting(), 24, 27).Write(out, dir + "Bunting");
}

} // namespace genart
