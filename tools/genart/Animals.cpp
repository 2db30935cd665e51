/*
 * Paints the cats, the chicken, the wolf and the girl in bed with plain shapes and letter patterns
 * and turns each into a sprite sheet. A drawing function takes a pose, and a facing where the
 * figure can turn, and paints one frame from back to front, so later calls cover earlier ones.
 * AddOutline comes last so that it goes round the finished shape. The Build functions hand these
 * drawers to BuildCharacterSheet, which calls them for the frames of each state.
 */
#include "tools/genart/Animals.h"

#include "tools/genart/Draw.h"
#include "tools/genart/Human.h"

namespace genart {
namespace {

// Rows are 12 wide for the side view and 10 for the front and back, matching the body patterns
// above them. The views point at string literals, so they outlive the call.
std::string_view CatLegs(const Pose& p, bool side) {
    if (side)
        return p.stride ? ".b...b.b..b." : "..b.b..b.b..";
    return p.stride ? "..b.b..b.b" : ".b.b..b.b.";
}

Image DrawCat(const CatLook& c, Facing face, const Pose& p) {
    Image f(kHumanWidth, kHumanHeight);
    // Without an opaque collar the 'c' pixels take the fur colour, so the same patterns serve cats
    // with and without one.
    Rgba collar = c.collar.Opaque() ? c.collar : c.fur.base;
    Legend lg{{'b', c.fur.base},     {'l', c.fur.lo}, {'h', c.fur.hi}, {'e', c.eye},
              {'n', pal::Pink.base}, {'w', c.fur.hi}, {'t', c.fur.lo}, {'c', collar}};
    // Only a positive bob counts: the body sinks one row in the second idle frame, while the -1 of
    // a walk stride is ignored. The legs stay on row 22 either way and are drawn over whatever
    // body row reaches it.
    int y = 13 + (p.bob > 0 ? 1 : 0);
    if (face == Facing::Right) {
        y += 2;
        Pattern(f, 2, y,
                {"........b.b.", "........bbbb", ".......bbbeb", "t......bbbbn", "t.bbbbbbcbw.",
                 ".tbbbbbbbbb.", "..bbbbbbbb.."},
                lg);
        Pattern(f, 2, 22, {CatLegs(p, true)}, lg);
        if (c.stripes)
            Pattern(f, 5, y + 4, {"l.l.l"}, lg);
        f.Set(2, y + 2 + p.swing, c.fur.lo);
    } else if (face == Facing::Down) {
        Pattern(f, 3, y,
                {".b......b.", ".bn....nb.", ".bbbbbbbb.", ".bebbbbeb.", ".bbwnnwbb.", "..bccccb..",
                 "..bbbbbb..", ".bbbbbbbb.", ".bbbbbbbb."},
                lg);
        Pattern(f, 3, 22, {CatLegs(p, false)}, lg);
        if (c.stripes)
            Pattern(f, 5, y + 2, {".l.l.l"}, lg);
        Pattern(f, 12, y + 5 + p.swing, {".t", "t.", "t."}, lg);
    } else {
        Pattern(f, 3, y,
                {".b......b.", ".bb....bb.", ".bbbbbbbb.", ".bbbbbbbb.", ".bbbbbbbb.", "..bccccb..",
                 "..bbbbbb..", ".bbbbbbbb.", ".bbbbbbbb."},
                lg);
        Pattern(f, 3, 22, {CatLegs(p, false)}, lg);
        if (c.stripes)
            Pattern(f, 4, y + 7, {".l.l.l.l"}, lg);
        VLine(f, 8 + p.swing, y + 3, y + 6, c.fur.lo);
        f.Set(9 + p.swing, y + 2, c.fur.lo);
    }
    AddOutline(f);
    return f;
}

Image DrawChicken(Facing face, const Pose& p) {
    Image f(kHumanWidth, kHumanHeight);
    Legend lg{{'w', pal::Cloth.hi},    {'s', pal::Cloth.base}, {'r', pal::Red.base},
              {'y', pal::Yellow.base}, {'e', pal::Eye},        {'t', pal::Cloth.lo}};
    // A stride always arrives with bob -1 from WalkPose, so the rise is taken from stride alone
    // and not counted twice. This gives 12 at rest, 11 in a stride and 13 in the second idle
    // frame.
    int y = 12 + (p.bob > 0 ? 1 : 0) + (p.stride ? -1 : 0);
    if (face == Facing::Right) {
        Pattern(
            f, 3, y,
            {"....rr..", "...wwww.", "...wwewy", "t..wwwwyy", "tt.wwwrr", "twwwwsw.", ".wwssww.", "..wwww.."},
            lg);
    } else if (face == Facing::Down) {
        Pattern(
            f, 4, y,
            {"...rr...", "..wwww..", "..ewwe..", "..wyyw..", ".swrrws.", "swwwwwws", ".swwwws.", "..wwww.."},
            lg);
    } else {
        Pattern(
            f, 4, y,
            {"...rr...", "..wwww..", "..wwww..", "..wwww..", ".swwwws.", "swwwwwws", ".stttts.", "..wttw.."},
            lg);
    }
    // The legs fill the space from below the 8 body rows to row 22, less the lift: rows 20 to 22
    // at rest, but 19 to 21 for the lifted left leg in walk frame 1.
    int legTop = y + 8;
    int lx = face == Facing::Right ? 6 : 6, rx = face == Facing::Right ? 8 : 9;
    VLine(f, lx, legTop, 22 - p.liftLeft, pal::Yellow.lo);
    VLine(f, rx, legTop, 22 - p.liftRight, pal::Yellow.lo);
    AddOutline(f);
    return f;
}

// The order of xs matters: the first two legs get the darker shade of the far pair, and even
// positions follow liftLeft while odd ones follow liftRight.
void WolfLegs(Image& f, const Pose& p, std::initializer_list<int> xs, int top) {
    int i = 0;
    for (int x : xs) {
        int lift = (i % 2 == 0) ? p.liftLeft : p.liftRight;
        // The +1 counts both end rows: top 22 with lift 1 gives height 8, rows 22 to 29, and the
        // paw line then covers row 29. Since top includes the bob, the leg changes length and the
        // paw stays grounded.
        FillRect(f, x, top, 3, 30 - top - lift + 1, i < 2 ? pal::Grey.lo : pal::Grey.base);
        HLine(f, x, x + 2, 30 - lift, pal::Dark.base);
        ++i;
    }
}

Image DrawWolf(Facing face, const Pose& p) {
    Image f(32, 32);
    const Ramp& fur = pal::Grey;
    Rgba mane = pal::Dark.base, eye = pal::Red.hi;
    int b = p.bob;
    if (face == Facing::Right) {
        WolfLegs(f, p, {6, 20, 9, 23}, 22 + b);
        FillEllipse(f, 14, 19 + b, 11, 6.5f, fur.base);
        FillEllipse(f, 12, 17 + b, 8, 3, fur.hi);
        FillPolygon(f, {{1, 11 + b}, {6, 15 + b}, {4, 20 + b}, {0, 16 + b}}, fur.lo);
        FillEllipse(f, 23, 13 + b, 5.5f, 5.5f, fur.base);
        FillPolygon(f, {{17, 10 + b}, {22, 16 + b}, {19, 22 + b}, {15, 18 + b}}, mane);
        FillRect(f, 26, 13 + b, 5, 4, fur.base);
        HLine(f, 26, 30, 17 + b, fur.lo);
        f.Set(31, 13 + b, pal::Black);
        FillPolygon(f, {{20, 4 + b}, {24, 9 + b}, {20, 10 + b}}, fur.lo);
        f.Set(25, 12 + b, eye);
        f.Set(26, 12 + b, eye);
        f.Set(28, 18 + b, pal::White);
    } else if (face == Facing::Down) {
        WolfLegs(f, p, {8, 21, 12, 17}, 23 + b);
        FillEllipse(f, 16, 21 + b, 10, 6.5f, fur.base);
        FillPolygon(f, {{6, 14 + b}, {26, 14 + b}, {22, 22 + b}, {10, 22 + b}}, mane);
        FillEllipse(f, 16, 13 + b, 7.5f, 6, fur.base);
        FillPolygon(f, {{9, 3 + b}, {13, 8 + b}, {9, 10 + b}}, fur.lo);
        FillPolygon(f, {{23, 3 + b}, {19, 8 + b}, {23, 10 + b}}, fur.lo);
        FillEllipse(f, 16, 16.5f + b, 3.5f, 2.5f, fur.hi);
        FillRect(f, 15, 15 + b, 2, 1, pal::Black);
        FillRect(f, 12, 12 + b, 2, 1, eye);
        FillRect(f, 18, 12 + b, 2, 1, eye);
        f.Set(14, 19 + b, pal::White);
        f.Set(17, 19 + b, pal::White);
    } else {
        WolfLegs(f, p, {8, 21, 12, 17}, 23 + b);
        FillEllipse(f, 16, 21 + b, 10, 6.5f, fur.base);
        FillEllipse(f, 16, 13 + b, 7.5f, 6, fur.base);
        // From behind, the mane goes over the head; the front view paints it before the head so
        // that the face stays on top.
        FillPolygon(f, {{6, 15 + b}, {26, 15 + b}, {22, 20 + b}, {10, 20 + b}}, mane);
        FillPolygon(f, {{9, 3 + b}, {13, 8 + b}, {9, 10 + b}}, fur.lo);
        FillPolygon(f, {{23, 3 + b}, {19, 8 + b}, {23, 10 + b}}, fur.lo);
        // Only the lower edge of the tail follows swing; the upper edge stays fixed to the body.
        FillPolygon(f, {{14 + p.swing, 29 + b}, {18 + p.swing, 29 + b}, {19, 22 + b}, {13, 22 + b}}, fur.lo);
    }
    AddOutline(f);
    return f;
}

Image DrawSleepGirl(const Pose& p) {
    Image f(kHumanWidth, kHumanHeight);
    FillShaded(f, 1, 2, 14, 4, pal::Wood);        // headboard
    FillRect(f, 2, 6, 12, 16, pal::Cloth.base);   // sheet
    FillShaded(f, 3, 6, 10, 4, pal::Cloth);       // pillow
    FillRect(f, 5, 5, 6, 2, pal::HairBrown.base); // hair on the pillow
    FillRect(f, 5, 7, 6, 4, pal::Skin.base);      // face
    FillRect(f, 4, 6, 2, 5, pal::HairBrown.base);
    FillRect(f, 10, 6, 2, 5, pal::HairBrown.base);
    HLine(f, 6, 7, 9, pal::Eye); // closed eyes
    HLine(f, 9, 10, 9, pal::Eye);
    f.Set(6, 10, pal::Blush);
    f.Set(10, 10, pal::Blush);
    int top = 11 - (p.bob > 0 ? 1 : 0); // the blanket rises as she breathes
    // The height depends on top so that the lower edge stays on row 21. At top 10 the blanket
    // covers the blush. Walk poses have no positive bob, so the breathing shows only in the idle
    // states.
    FillShaded(f, 2, top, 12, 22 - top, pal::Pink);
    HLine(f, 2, 13, top, pal::Cloth.hi);
    FillRect(f, 1, 21, 2, 2, pal::Wood.lo);
    FillRect(f, 13, 21, 2, 2, pal::Wood.lo);
    AddOutline(f);
    return f;
}

} // namespace

SpriteSheet BuildCatSheet(const CatLook& look) {
    return BuildCharacterSheet(kHumanWidth, kHumanHeight,
                               [&](Facing f, const Pose& p) { return DrawCat(look, f, p); });
}

SpriteSheet BuildChickenSheet() {
    return BuildCharacterSheet(kHumanWidth, kHumanHeight, DrawChicken);
}

SpriteSheet BuildWolfSheet() {
    return BuildCharacterSheet(32, 32, DrawWolf);
}

SpriteSheet BuildSleepGirlSheet() {
    return BuildCharacterSheet(kHumanWidth, kHumanHeight,
                               [](Facing, const Pose& p) { return DrawSleepGirl(p); });
}

} // namespace genart
