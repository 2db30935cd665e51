/*
 * Paints tiles into an image the caller supplies, at coordinates from 0 to 15. A painter works
 * back to front, with a base fill, then shade lines, then details, so later calls cover earlier
 * ones and their order is part of the picture. Several painters start from another one, as
 * HouseWindow does from HouseWall, and Shore merges Water with a land painter passed in. Scattered
 * details get their positions from Noise or Hash fed with a seed or a fixed number, so no random
 * state is carried from tile to tile here.
 */
#include "tools/genart/Tiles.h"

#include <cmath>

#include "tools/genart/Draw.h"

namespace genart::tiles {

// speckle is split evenly between the two ends of the noise range: the default 0.18 gives lo below
// 0.09, hi above 0.91 and base in between. A larger value makes a rougher surface.
void Ground(Image& t, const Ramp& r, int seed, float speckle) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float n = Noise(x, y, seed);
            t.Set(x, y, n < speckle * 0.5f ? r.lo : n > 1 - speckle * 0.5f ? r.hi : r.base);
        }
}

void Grass(Image& t, int seed) {
    Ground(t, pal::Grass, seed);
    for (int k = 0; k < 3; ++k) {
        // The last Hash argument differs for x and y; with the same one both would come from a
        // single value and the tufts would line up. y is 2 to 14, so the tip at y - 1 stays
        // inside.
        int x = Hash(k, seed, 11) % 14 + 1, y = Hash(k, seed, 12) % 13 + 2;
        t.Set(x, y, pal::Grass.lo);
        t.Set(x + 1, y - 1, pal::Grass.lo);
        t.Set(x + 2, y, pal::Grass.lo);
    }
}

void ForestGrass(Image& t, int seed) {
    Ground(t, pal::ForestGrass, seed);
    for (int k = 0; k < 3; ++k) {
        int x = Hash(k, seed, 13) % 14 + 1, y = Hash(k, seed, 14) % 13 + 2;
        t.Set(x, y, pal::ForestGrass.lo);
        t.Set(x + 1, y - 1, pal::ForestGrass.hi);
    }
}

// Paints no ground, so it can go over Grass or stand alone as an overlay.
void Flowers(Image& t, int seed) {
    Rgba petals[] = {pal::White, pal::Yellow.hi, pal::Pink.hi, pal::Blue.hi};
    for (int k = 0; k < 5; ++k) {
        // Centres are kept to 2..13, so petals reach 1..14 and a one-pixel border stays free.
        int x = Hash(k, seed, 21) % 12 + 2, y = Hash(k, seed, 22) % 12 + 2;
        Rgba c = petals[Hash(k, seed, 23) % 4];
        t.Set(x, y - 1, c);
        t.Set(x - 1, y, c);
        t.Set(x + 1, y, c);
        t.Set(x, y + 1, c);
        t.Set(x, y, pal::Yellow.base);
    }
}

void TallGrass(Image& t, const Ramp& r) {
    for (int x = 1; x < 15; x += 2) {
        // Blade height varies from 5 to 9 by arithmetic on x, not by a seed: x = 1 gives 5 + 7 % 5
        // = 7 and a top at y 8, while x = 7 gives 9 and a top at y 6.
        int h = 5 + (x * 7) % 5;
        VLine(t, x, 15 - h, 15, x % 4 == 1 ? r.base : r.hi);
        t.Set(x + 1, 15 - h / 2, r.lo);
    }
}

void Path(Image& t, int seed) {
    Ground(t, pal::Dirt, seed, 0.22f);
    for (int k = 0; k < 2; ++k) {
        int x = Hash(k, seed, 31) % 13 + 1, y = Hash(k, seed, 32) % 13 + 1;
        t.Set(x, y, pal::Stone.base);
        t.Set(x + 1, y, pal::Stone.lo);
    }
}

void Sand(Image& t, int seed) {
    // A ramp put together in hi, base, lo order: the body is Tan.hi, with Yellow.hi for bright
    // grains and Tan.base for dark ones.
    Ground(t, {pal::Yellow.hi, pal::Tan.hi, pal::Tan.base}, seed, 0.2f);
}

void Water(Image& t, int seed) {
    FillRect(t, 0, 0, 16, 16, pal::Water.base);
    for (int k = 0; k < 3; ++k) {
        int x = Hash(k, seed, 41) % 11 + 1, y = Hash(k, seed, 42) % 14 + 1;
        HLine(t, x, x + 3, y, pal::Water.hi);
        HLine(t, x + 1, x + 2, y + 1, pal::Water.lo);
    }
}

// Paints water and land as two complete tiles, then copies land over the water up to a wavy line.
// land is a plain function pointer, so it takes painters with just a seed, such as Grass, and no
// capturing lambda.
void Shore(Image& t, int side, void (*land)(Image&, int), int seed) {
    Water(t, seed);
    Image g(16, 16);
    land(g, seed);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Distance from the side where the land lies, so the comparisons below serve all four
            // sides; values of side other than 0, 1 and 2 act as right.
            int d = side == 0 ? y : side == 1 ? 15 - y : side == 2 ? x : 15 - x;
            // The cast cuts the wave to -1, 0 or 1, so edge is 4 to 6. For side 0 at x = 2,
            // sin(1.6) * 1.2 is just under 1.2, giving edge 6: rows 0 to 5 are land, 6 is sand and
            // 7 is foam. Positions 0 and 15 both give 5, so neighbouring shore tiles meet without
            // a step.
            int edge = 5 + static_cast<int>(std::sin((side < 2 ? x : y) * 0.8f) * 1.2f);
            if (d < edge)
                t.Set(x, y, g.Get(x, y));
            else if (d == edge)
                t.Set(x, y, pal::Tan.base);
            else if (d == edge + 1)
                t.Set(x, y, pal::Water.hi);
        }
}

void Pavement(Image& t) {
    FillRect(t, 0, 0, 16, 16, pal::Stone.base);
    for (int y = 0; y < 16; y += 8)
        for (int x = (y / 8) % 2 * 4; x < 20; x += 8) {
            StrokeRect(t, x - 8, y, 8, 8, pal::Stone.lo);
            HLine(t, x - 7, x - 2, y + 1, pal::Stone.hi);
        }
}

void FieldSoil(Image& t) {
    FillRect(t, 0, 0, 16, 16, pal::Soil.base);
    // The ridges repeat after 4 rows, lit at 1, 5, 9 and 13 and dark two rows below. That fits 16
    // exactly, so the pattern continues into a tile underneath.
    for (int y = 1; y < 16; y += 4) {
        HLine(t, 0, 15, y, pal::Soil.hi);
        HLine(t, 0, 15, y + 2, pal::Soil.lo);
    }
}

void FieldCrop(Image& t) {
    FieldSoil(t);
    // Must step like the loop in FieldSoil so the plants stand on the lit ridges.
    for (int y = 1; y < 16; y += 4)
        for (int x = 2; x < 16; x += 5) {
            t.Set(x, y, pal::Green.base);
            t.Set(x - 1, y - 1, pal::Green.hi);
            t.Set(x + 1, y - 1, pal::Green.hi);
        }
}

void StoneWallTop(Image& t) {
    FillRect(t, 0, 0, 16, 16, pal::Stone.hi);
    for (int k = 0; k < 6; ++k)
        t.Set(Hash(k, 1, 51) % 16, Hash(k, 1, 52) % 16, pal::Stone.base);
    HLine(t, 0, 15, 15, pal::Stone.lo);
}

void StoneWallFace(Image& t, const Ramp& r) {
    FillRect(t, 0, 0, 16, 16, r.base);
    // Four courses of 4 rows, with joints at x 0 and 8 or at 4 and 12 by turns. The pattern
    // repeats after 8 pixels both ways, so tiles join up in each direction.
    for (int y = 0; y < 16; y += 4) {
        HLine(t, 0, 15, y + 3, r.lo);
        for (int x = (y / 4) % 2 * 4; x < 16; x += 8)
            VLine(t, x, y, y + 3, r.lo);
        // Drawn after the joints, so it covers their top pixel.
        HLine(t, 0, 15, y, r.hi);
    }
}

void HouseWall(Image& t) {
    FillRect(t, 0, 0, 16, 16, pal::Plaster.base);
    FillRect(t, 0, 0, 16, 2, pal::DarkWood.base);
    FillRect(t, 0, 14, 16, 2, pal::DarkWood.base);
    // The post is on the left edge only; the next wall tile supplies the one on the right.
    VLine(t, 0, 0, 15, pal::DarkWood.base);
    for (int k = 0; k < 4; ++k)
        t.Set(Hash(k, 2, 53) % 14 + 1, Hash(k, 2, 54) % 11 + 2, pal::Plaster.lo);
}

void HouseWindow(Image& t) {
    HouseWall(t);
    FillRect(t, 4, 4, 8, 8, pal::DarkWood.lo);
    FillRect(t, 5, 5, 6, 6, pal::Water.hi);
    HLine(t, 5, 10, 8, pal::DarkWood.base);
    VLine(t, 8, 5, 10, pal::DarkWood.base);
    t.Set(6, 6, pal::White);
}

void Doorway(Image& t) {
    HouseWall(t);
    FillRect(t, 2, 1, 12, 15, pal::Outline);
    // Both rectangles run down to row 15, over the lower beam, so the opening is outlined at the
    // top and sides but has no sill.
    FillRect(t, 3, 2, 10, 14, pal::Black);
}

// Shingles are painted first for each part; the ridge then replaces the top 4 rows and the eave
// the bottom 4. Other values of part leave plain shingles.
void Roof(Image& t, const Ramp& r, int part) {
    FillRect(t, 0, 0, 16, 16, r.base);
    for (int y = 0; y < 16; y += 4) {
        HLine(t, 0, 15, y + 3, r.lo);
        for (int x = (y / 4) % 2 * 3; x < 16; x += 6)
            VLine(t, x, y, y + 2, r.lo);
        HLine(t, 0, 15, y, r.hi);
    }
    if (part == 1) {
        FillRect(t, 0, 0, 16, 4, r.lo);
        HLine(t, 0, 15, 1, r.hi);
    } else if (part == 2) {
        FillRect(t, 0, 13, 16, 3, pal::Outline);
        HLine(t, 0, 15, 12, r.lo);
    }
}

void ChurchWindow(Image& t) {
    StoneWallFace(t, pal::Stone);
    FillRect(t, 5, 3, 6, 11, pal::Outline);
    FillEllipse(t, 8, 4, 3, 2, pal::Outline);
    FillRect(t, 6, 4, 2, 4, pal::Red.base);
    FillRect(t, 8, 4, 2, 4, pal::Blue.hi);
    FillRect(t, 6, 8, 2, 5, pal::Yellow.base);
    FillRect(t, 8, 8, 2, 5, pal::Green.hi);
}

void Cross(Image& t) {
    FillRect(t, 7, 1, 2, 14, pal::Gold.base);
    FillRect(t, 4, 4, 8, 2, pal::Gold.base);
    VLine(t, 7, 1, 14, pal::Gold.hi);
}

void Fence(Image& t, bool horizontal) {
    if (horizontal) {
        // Rails run from edge to edge to meet those of the next tile, with the posts drawn over
        // them.
        HLine(t, 0, 15, 6, pal::Wood.base);
        HLine(t, 0, 15, 10, pal::Wood.base);
        for (int x : {2, 13})
            FillRect(t, x, 3, 2, 11, pal::Wood.hi);
    } else {
        FillRect(t, 7, 0, 2, 16, pal::Wood.base);
        FillRect(t, 6, 3, 4, 3, pal::Wood.hi);
        FillRect(t, 6, 11, 4, 3, pal::Wood.hi);
    }
}

void TreeCanopy(Image& t, const Ramp& leaf, int quarter) {
    if (quarter < 0) {
        // The trunk comes first so that the canopy hides its top.
        FillRect(t, 7, 11, 3, 5, pal::Wood.base);
        FillEllipse(t, 8, 7, 7, 6.5f, leaf.base);
        FillEllipse(t, 6, 5, 3.5f, 3, leaf.hi);
        FillEllipse(t, 10, 10, 3.5f, 2, leaf.lo);
        return;
    }
    // A 2x2 tree: the circle centred where the four tiles meet.
    float ox = quarter % 2 == 0 ? 16 : 0, oy = quarter < 2 ? 16 : 0;
    // ox and oy are the tree centre in this tile's own coordinates: (16, 16) for quarter 0 at the
    // top left, (0, 16) for 1, (16, 0) for 2 and (0, 0) for 3. The four tiles draw the same
    // ellipses and each shows the part that falls inside it, so the draw calls must accept shapes
    // crossing the tile edge.
    FillEllipse(t, ox, oy - 2, 14.5f, 13, leaf.base);
    FillEllipse(t, ox - 4, oy - 7, 6, 5, leaf.hi);
    FillEllipse(t, ox + 4, oy + 4, 7, 4, leaf.lo);
    // Only the lower quarters hold trunk: quarter 2 shows x 13 to 15 and quarter 3 x 0 to 2,
    // together 6 pixels wide.
    if (quarter >= 2)
        FillRect(t, static_cast<int>(ox) - 3, 8, 6, 8, pal::Wood.base);
}

void TreeTrunk(Image& t) {
    FillRect(t, 5, 0, 6, 14, pal::Wood.base);
    VLine(t, 10, 0, 13, pal::Wood.lo);
    VLine(t, 6, 2, 8, pal::Wood.hi);
    HLine(t, 3, 12, 14, pal::Wood.lo);
}

void AppleTree(Image& t) {
    TreeCanopy(t, pal::Leaf, -1);
    for (auto [x, y] : {std::pair{5, 6}, {10, 4}, {9, 9}, {4, 10}})
        t.Set(x, y, pal::Red.base);
}

void Bush(Image& t, const Ramp& leaf) {
    FillEllipse(t, 8, 9, 7, 5.5f, leaf.base);
    FillEllipse(t, 6, 7, 3, 2.5f, leaf.hi);
    HLine(t, 3, 12, 13, leaf.lo);
}

void Rock(Image& t, const Ramp& r) {
    FillEllipse(t, 8, 10, 6.5f, 5, r.base);
    FillEllipse(t, 6, 8, 3, 2, r.hi);
    HLine(t, 4, 12, 14, r.lo);
}

void Sign(Image& t, bool big) {
    // Starts at row 8, behind the board, so no gap shows; the board ends at row 9 in both sizes.
    FillRect(t, 7, 8, 2, 8, pal::Wood.lo);
    if (big) {
        FillShaded(t, 1, 2, 14, 8, pal::Wood);
        for (int y = 4; y < 9; y += 2)
            HLine(t, 3, 12, y, pal::Wood.lo);
    } else {
        FillShaded(t, 3, 4, 10, 6, pal::Wood);
        HLine(t, 5, 10, 6, pal::Wood.lo);
    }
}

void Well(Image& t) {
    FillEllipse(t, 8, 10, 7, 5.5f, pal::Stone.base);
    FillEllipse(t, 8, 9.5f, 4.5f, 3, pal::Water.lo);
    VLine(t, 2, 0, 9, pal::Wood.base);
    VLine(t, 13, 0, 9, pal::Wood.base);
    HLine(t, 1, 14, 1, pal::RoofRed.base);
    HLine(t, 2, 13, 0, pal::RoofRed.hi);
}

void Post(Image& t, bool broken) {
    FillRect(t, 7, 8, 2, 8, pal::Wood.lo);
    if (broken) {
        FillPolygon(t, {{3, 7}, {12, 4}, {13, 9}, {4, 11}}, pal::Red.lo);
        Line(t, 5, 8, 11, 7, pal::Outline);
    } else {
        FillShaded(t, 3, 3, 10, 6, pal::Red);
        HLine(t, 5, 10, 5, pal::Outline);
    }
}

void Barrel(Image& t, bool broken) {
    FillEllipse(t, 8, 9, 6, 6.5f, pal::Wood.base);
    HLine(t, 2, 13, 5, pal::Grey.base);
    HLine(t, 2, 13, 12, pal::Grey.base);
    FillEllipse(t, 8, 3.5f, 5, 1.5f, pal::Wood.hi);
    if (broken) {
        FillPolygon(t, {{9, 2}, {14, 2}, {14, 9}, {11, 6}}, {});
        Line(t, 4, 6, 7, 13, pal::Outline);
    }
}

void Crate(Image& t, bool broken) {
    FillShaded(t, 2, 3, 12, 12, pal::Wood);
    StrokeRect(t, 2, 3, 12, 12, pal::Wood.lo);
    Line(t, 3, 4, 12, 13, pal::Wood.lo);
    if (broken) {
        // Painted last so the hole also breaks the frame and the brace.
        FillPolygon(t, {{2, 3}, {8, 3}, {5, 8}, {2, 7}}, pal::Black);
        Line(t, 8, 3, 5, 8, pal::Outline);
    }
}

void Pot(Image& t) {
    FillEllipse(t, 8, 10, 5, 5, pal::Orange.lo);
    FillRect(t, 6, 3, 5, 3, pal::Orange.lo);
    HLine(t, 5, 11, 3, pal::Orange.base);
    t.Set(6, 8, pal::Orange.hi);
}

void Bridge(Image& t, bool horizontal) {
    // Planks lie across the walking direction and span 1 to 14, so a line of water stays visible
    // along both sides when Water is painted first.
    for (int i = 0; i < 16; i += 4) {
        if (horizontal)
            FillShaded(t, i, 1, 4, 14, pal::Wood);
        else
            FillShaded(t, 1, i, 14, 4, pal::Wood);
    }
}

void Lamp(Image& t) {
    FillRect(t, 7, 5, 2, 11, pal::Dark.base);
    FillRect(t, 5, 1, 6, 5, pal::Dark.base);
    FillRect(t, 6, 2, 4, 3, pal::Yellow.hi);
}

void Log(Image& t) {
    FillRect(t, 1, 7, 13, 6, pal::Wood.base);
    HLine(t, 1, 13, 7, pal::Wood.hi);
    HLine(t, 1, 13, 12, pal::Wood.lo);
    FillEllipse(t, 14, 10, 1.5f, 3, pal::Tan.base);
}

void Stump(Image& t) {
    FillRect(t, 3, 7, 10, 7, pal::Wood.base);
    FillEllipse(t, 8, 7, 5, 2, pal::Tan.base);
    HLine(t, 2, 13, 14, pal::Wood.lo);
}

void MushroomDecor(Image& t, const Ramp& cap, int seed) {
    for (int k = 0; k < 3; ++k) {
        int x = 3 + static_cast<int>(Hash(k, seed, 61) % 10), y = 6 + static_cast<int>(Hash(k, seed, 62) % 7);
        VLine(t, x, y, y + 2, pal::Cloth.base);
        HLine(t, x - 1, x + 1, y - 1, cap.base);
        t.Set(x, y - 2, cap.hi);
    }
}

void Stalagmite(Image& t) {
    FillPolygon(t, {{8, 1}, {13, 15}, {3, 15}}, pal::CaveRock.base);
    Line(t, 7, 4, 5, 14, pal::CaveRock.hi);
}

void Torch(Image& t) {
    FillRect(t, 7, 7, 2, 7, pal::Wood.lo);
    // One character per pixel, with the top left at (5, 1); each letter used needs an entry in the
    // colour list, and '.' has none.
    Pattern(t, 5, 1, {"..r...", ".rry..", "ryywr.", ".ywy.."},
            {{'r', pal::Fire.lo}, {'y', pal::Fire.base}, {'w', pal::Fire.hi}});
}

void WoodFloor(Image& t, const Ramp& r) {
    FillRect(t, 0, 0, 16, 16, r.base);
    for (int y = 0; y < 16; y += 4) {
        HLine(t, 0, 15, y + 3, r.lo);
        // (y * 5) % 16 gives 0, 4, 8 and 12 for the four boards, so no two boards in a tile end at
        // the same place.
        VLine(t, (y * 5) % 16, y, y + 2, r.lo);
        HLine(t, 0, 15, y, r.hi);
    }
}

void StoneFloor(Image& t, const Ramp& r, int seed) {
    Ground(t, r, seed, 0.15f);
    StrokeRect(t, 0, 0, 16, 16, r.lo);
    HLine(t, 1, 14, 1, r.hi);
}

void Carpet(Image& t, const Ramp& r) {
    FillRect(t, 0, 0, 16, 16, r.base);
    StrokeRect(t, 1, 1, 14, 14, pal::Gold.base);
    for (int k = 3; k < 13; k += 4)
        t.Set(k, k, r.hi), t.Set(15 - k, k, r.hi);
}

void InteriorWallTop(Image& t) {
    FillRect(t, 0, 0, 16, 16, pal::DarkWood.lo);
    HLine(t, 0, 15, 15, pal::DarkWood.base);
}

void Wallpaper(Image& t, const Ramp& r, int feature) {
    FillRect(t, 0, 0, 16, 16, r.base);
    for (int x = 1; x < 16; x += 4)
        VLine(t, x, 0, 12, r.hi);
    FillRect(t, 0, 12, 16, 4, pal::DarkWood.base);
    HLine(t, 0, 15, 12, pal::DarkWood.hi);
    // Features come last because they hang over the stripes; all of them end above the skirting,
    // which starts at row 12.
    if (feature == 1) {
        FillRect(t, 4, 2, 8, 8, pal::DarkWood.lo);
        FillRect(t, 5, 3, 6, 6, pal::Water.hi);
        VLine(t, 8, 3, 8, pal::DarkWood.lo);
    } else if (feature == 2) {
        FillRect(t, 4, 3, 8, 6, pal::Gold.lo);
        FillRect(t, 5, 4, 6, 4, pal::Green.base);
        FillEllipse(t, 8, 5, 1.5f, 1, pal::Yellow.hi);
    } else if (feature == 3) {
        FillRect(t, 5, 3, 6, 7, pal::Cloth.hi);
        for (int y = 5; y < 9; y += 2)
            HLine(t, 6, 9, y, pal::Grey.base);
        t.Set(8, 3, pal::Red.base);
    }
}

// Two tiles make one bed, head above foot. The blanket has the same x range, 2 to 13, in both and
// reaches the shared edge, so change the two together.
void Bed(Image& t, bool head) {
    if (head) {
        FillShaded(t, 1, 0, 14, 4, pal::Wood);
        FillRect(t, 2, 4, 12, 12, pal::Cloth.base);
        FillShaded(t, 3, 5, 10, 5, pal::Cloth);
        FillRect(t, 2, 12, 12, 4, pal::Blue.base);
        HLine(t, 2, 13, 12, pal::Blue.hi);
    } else {
        FillRect(t, 2, 0, 12, 13, pal::Blue.base);
        HLine(t, 2, 13, 12, pal::Blue.lo);
        FillShaded(t, 1, 13, 14, 3, pal::Wood);
    }
}

void Table(Image& t) {
    FillShaded(t, 1, 3, 14, 9, pal::Wood);
    FillRect(t, 2, 12, 2, 4, pal::Wood.lo);
    FillRect(t, 12, 12, 2, 4, pal::Wood.lo);
}

void Chair(Image& t) {
    FillShaded(t, 4, 2, 8, 4, pal::Wood);
    FillShaded(t, 4, 7, 8, 5, pal::Wood);
    FillRect(t, 4, 12, 2, 3, pal::Wood.lo);
    FillRect(t, 10, 12, 2, 3, pal::Wood.lo);
}

void Shelf(Image& t, bool top, int kind) {
    FillRect(t, 1, 0, 14, 16, pal::DarkWood.base);
    StrokeRect(t, 1, 0, 14, 16, pal::DarkWood.lo);
    for (int row = 0; row < 2; ++row) {
        int y = 2 + row * 7;
        HLine(t, 2, 13, y + 5, pal::DarkWood.hi);
        // Goods stand at x 3, 5, 7, 9 and 11. Books at 3 and 9 begin one pixel lower and are one
        // shorter, so that all books end at y + 4, right on the board.
        for (int x = 3; x < 13; x += 2) {
            static const Rgba books[4] = {pal::Red.base, pal::Blue.base, pal::Green.base, pal::Yellow.base};
            static const Rgba potions[4] = {pal::Magic.hi, pal::Green.hi, pal::Water.hi, pal::Red.hi};
            Rgba c = kind == 0 ? books[x % 4] : kind == 1 ? potions[x % 4] : pal::Cloth.hi;
            if (kind == 1)
                FillRect(t, x, y + 2, 2, 3, c), t.Set(x, y + 1, pal::Tan.base);
            else if (kind == 2)
                FillEllipse(t, x + 1, y + 3, 1, 1.5f, c);
            else
                FillRect(t, x, y + (x % 3 == 0 ? 1 : 0), 2, 5 - (x % 3 == 0 ? 1 : 0), c);
        }
    }
    if (top)
        HLine(t, 1, 14, 0, pal::DarkWood.hi);
}

void Drawer(Image& t) {
    FillShaded(t, 1, 3, 14, 12, pal::Wood);
    for (int y = 6; y < 15; y += 4) {
        HLine(t, 2, 13, y, pal::Wood.lo);
        t.Set(8, y - 2, pal::Gold.base);
    }
}

void Wardrobe(Image& t, bool top) {
    FillRect(t, 1, 0, 14, 16, pal::DarkWood.base);
    VLine(t, 8, 0, 15, pal::DarkWood.lo);
    StrokeRect(t, 1, 0, 14, 16, pal::DarkWood.lo);
    if (top)
        HLine(t, 1, 14, 0, pal::DarkWood.hi);
    else {
        t.Set(7, 4, pal::Gold.base);
        t.Set(9, 4, pal::Gold.base);
    }
}

void Stairs(Image& t, bool up) {
    for (int i = 0; i < 4; ++i) {
        const Ramp& r = pal::Wood;
        int y = i * 4;
        // Going up, the top step is the lightest; going down, the bottom step is the darkest. This
        // shading is all that tells the two tiles apart.
        FillRect(t, 1, y, 14, 4, up ? (i == 0 ? r.hi : r.base) : (i == 3 ? pal::DarkWood.lo : r.lo));
        HLine(t, 1, 14, y + 3, pal::DarkWood.lo);
    }
    VLine(t, 0, 0, 15, pal::DarkWood.base);
    VLine(t, 15, 0, 15, pal::DarkWood.base);
}

void Fireplace(Image& t) {
    FillRect(t, 0, 0, 16, 16, pal::Stone.base);
    StoneWallFace(t, pal::Stone);
    FillRect(t, 3, 6, 10, 10, pal::Black);
    Pattern(t, 5, 10, {".r..r.", "rryrrr", "ryyyyr"}, {{'r', pal::Fire.lo}, {'y', pal::Fire.base}});
}

void Counter(Image& t) {
    FillShaded(t, 0, 2, 16, 13, pal::Wood);
    FillRect(t, 0, 2, 16, 3, pal::Stone.hi);
    HLine(t, 0, 15, 5, pal::Stone.lo);
}

void Firewood(Image& t) {
    for (int i = 0; i < 3; ++i) {
        int y = 6 + i * 3;
        // (i % 2) * 2 moves the middle log 2 pixels to the right of the others.
        FillRect(t, 2 + (i % 2) * 2, y, 11, 3, pal::Wood.base);
        FillEllipse(t, 13 + (i % 2) * 2, y + 1, 1, 1.5f, pal::Tan.base);
    }
    FillRect(t, 5, 3, 6, 3, pal::Wood.lo);
}

void Telescope(Image& t) {
    Line(t, 4, 14, 8, 8, pal::DarkWood.base);
    Line(t, 12, 14, 8, 8, pal::DarkWood.base);
    for (int i = 0; i < 3; ++i)
        Line(t, 3 + i, 6 + i, 12 + i, 2 + i, pal::Gold.base);
    FillEllipse(t, 13.5f, 3, 1.5f, 1.5f, pal::Water.hi);
}

void BookOnDesk(Image& t) {
    // The table top covers rows 3 to 11, so the book at rows 4 to 9 lies wholly on it.
    Table(t);
    FillRect(t, 4, 4, 8, 6, pal::Red.base);
    VLine(t, 8, 4, 9, pal::Red.lo);
    FillRect(t, 5, 5, 2, 4, pal::Cloth.hi);
    FillRect(t, 9, 5, 2, 4, pal::Cloth.hi);
}

void FoodPlate(Image& t) {
    Table(t);
    FillEllipse(t, 8, 7, 5, 3, pal::White);
    FillEllipse(t, 8, 6.5f, 3, 1.8f, pal::Orange.base);
    t.Set(7, 6, pal::Green.hi);
}

void PlantPot(Image& t) {
    FillRect(t, 5, 10, 6, 5, pal::Orange.lo);
    FillEllipse(t, 8, 7, 5, 4, pal::Leaf.base);
    FillEllipse(t, 6, 5, 2, 2, pal::Leaf.hi);
}

void FloorSwitchTile(Image& t, bool pressed) {
    // The fixed seed gives both states the same floor, so just the plate changes when one tile is
    // swapped for the other.
    StoneFloor(t, pal::CaveRock, 5);
    // When pressed, the plate turns darker and starts at row 5 instead of 3, which leaves a strip
    // of floor visible at row 4 below the rim.
    FillRect(t, 3, pressed ? 5 : 3, 10, pressed ? 8 : 9, pressed ? pal::Cloth.base : pal::White);
    StrokeRect(t, 3, 3, 10, 10, pal::Cloth.lo);
}

void Void(Image& t) {
    FillRect(t, 0, 0, 16, 16, pal::Outline);
}

} // namespace genart::tiles
