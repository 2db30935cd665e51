/*
 * Draws a human figure in a given view and pose from the choices in a HumanLook. DrawHuman asks
 * Layout for the rows of torso and face, then paints in layers: things on the back, legs, torso,
 * arms, face, hair, hat, things in hand, and at last the outline. The layers share nothing but the
 * Image and the Geo rows, so the order of the calls alone decides what covers what.
 * BuildHumanSheet wraps DrawHuman in a callback and leaves the making of the sheet to
 * BuildCharacterSheet.
 */
#include "tools/genart/Human.h"

#include "tools/genart/Draw.h"

namespace genart {
namespace {

// Vertical layout of one frame: feet on row 22, the outline below them on row 23.
struct Geo {
    int tt; // torso top
    int tb; // torso bottom
    int ft; // face top
    int torsoH;
};

Geo Layout(const HumanLook& L, const Pose& p) {
    int torsoH = L.child ? 4 : 6;
    int legH = L.child ? 3 : 4;
    // The + 1 is there because row 22 itself belongs to the legs. An adult with bob 0 gets tt 13,
    // tb 18 and ft 5; a child gets 16, 19 and 8. A positive bob moves torso and head down together
    // while the feet keep to row 22, so the legs take up the difference.
    int tt = 22 - legH + 1 - torsoH + p.bob;
    return {tt, tt + torsoH - 1, tt - 8, torsoH};
}

void DrawLegs(Image& f, const HumanLook& L, const Geo& g, const Pose& p, Facing face) {
    int footL = 22 - p.liftLeft, footR = 22 - p.liftRight;
    if (L.robe) {
        // The garment hides the legs; the feet peek out below it as they step.
        if (face == Facing::Right) {
            // Starts two rows inside the torso. DrawTorso repaints columns 5 to 10 there later, so
            // only the edge beside it stays visible and no gap can open at the waist.
            for (int y = g.tb - 1; y <= 21; ++y)
                HLine(f, 4, 10, y, y == 21 ? L.top.lo : L.top.base);
            if (p.stride) {
                if (!p.liftLeft)
                    HLine(f, 4, 5, 22, L.shoes.lo);
                if (!p.liftRight)
                    HLine(f, 9, 10, 22, L.shoes.base);
            } else {
                HLine(f, 6, 10, 22, L.shoes.base);
            }
        } else {
            for (int y = g.tb - 1; y <= 21; ++y)
                HLine(f, 4, 11, y, y == 21 ? L.top.lo : L.top.base);
            VLine(f, 11, g.tb - 1, 21, L.top.lo);
            if (!p.liftLeft)
                HLine(f, 5, 6, 22, L.shoes.base);
            if (!p.liftRight)
                HLine(f, 9, 10, 22, L.shoes.base);
        }
        return;
    }
    int hip = g.tb + 1;
    if (face == Facing::Right) {
        HLine(f, 6, 9, hip, L.bottom.base);
        if (p.stride) {
            // Relies on one foot at most being lifted, as both lifts are subtracted; with both at
            // 0 the two feet stand level on row 22.
            int back = 22 - p.liftLeft - p.liftRight; // the lifted foot is the back one
            for (int y = hip + 1; y < back; ++y)
                HLine(f, 5, 6, y, L.bottom.lo);
            HLine(f, 4, 6, back, L.shoes.lo);
            for (int y = hip + 1; y < 22; ++y)
                HLine(f, 8, 9, y, L.bottom.base);
            HLine(f, 8, 10, 22, L.shoes.base);
        } else {
            for (int y = hip + 1; y < 22; ++y)
                HLine(f, 6, 9, y, L.bottom.base);
            VLine(f, 6, hip + 1, 21, L.bottom.lo);
            HLine(f, 6, 10, 22, L.shoes.base);
        }
        return;
    }
    HLine(f, 5, 10, hip, L.bottom.base);
    // Each leg stops where its own foot starts, so a lifted foot shortens only that leg.
    for (int y = hip + 1; y < footL; ++y)
        HLine(f, 5, 6, y, L.bottom.base);
    HLine(f, 5, 6, footL, L.shoes.base);
    for (int y = hip + 1; y < footR; ++y)
        HLine(f, 9, 10, y, L.bottom.lo);
    HLine(f, 9, 10, footR, L.shoes.base);
}

// Later layers cover earlier ones, from the cape up to the scarf. Collar and scarf share row tt,
// so a look with both shows only the scarf there.
void DrawTorso(Image& f, const HumanLook& L, const Geo& g, Facing face) {
    if (L.cape) {
        if (face == Facing::Up)
            FillRect(f, 4, g.tt, 8, g.torsoH + 3, L.accent.base);
        else if (face == Facing::Down) {
            // DrawArms later paints columns 4 and 11 from tt + 1 down to the hands, so from the
            // front the cape shows only below them.
            VLine(f, 4, g.tt + 1, g.tb + 2, L.accent.lo);
            VLine(f, 11, g.tt + 1, g.tb + 2, L.accent.lo);
        } else {
            FillRect(f, 3, g.tt, 2, g.torsoH + 3, L.accent.base);
        }
    }
    FillRect(f, 5, g.tt, 6, g.torsoH, L.top.base);
    VLine(f, face == Facing::Right ? 5 : 10, g.tt, g.tb, L.top.lo);
    if (face == Facing::Down)
        VLine(f, 5, g.tt, g.tb, L.top.hi);
    if (L.armor && face != Facing::Up) {
        // The plate leaves the last two torso rows free, which makes tt + torsoH - 3 its own last
        // row: it covers rows 13 to 16 on an adult and two rows on a child.
        FillRect(f, 5, g.tt, 6, g.torsoH - 2, L.accent.base);
        HLine(f, 5, 10, g.tt, L.accent.hi);
        HLine(f, 5, 10, g.tt + g.torsoH - 3, L.accent.lo);
    }
    if (L.armor && face == Facing::Up && !L.cape)
        FillRect(f, 5, g.tt, 6, g.torsoH - 2, L.accent.lo);
    if (L.apron) {
        // With a robe the apron runs to the hem on row 21; otherwise it ends one row below the
        // torso. The height bottom - tt counts rows tt + 1 to bottom: 14 to 19, six rows, on an
        // adult without a robe.
        int bottom = L.robe ? 21 : g.tb + 1;
        if (face == Facing::Down)
            FillRect(f, 6, g.tt + 1, 4, bottom - g.tt, pal::Cloth.hi);
        else if (face == Facing::Right)
            VLine(f, 10, g.tt + 1, bottom, pal::Cloth.hi);
        else
            HLine(f, 5, 10, g.tt + 2, pal::Cloth.base);
    }
    if (L.collar) {
        if (face == Facing::Down)
            HLine(f, 6, 9, g.tt, pal::White);
        else if (face == Facing::Right)
            HLine(f, 8, 10, g.tt, pal::White);
        else
            HLine(f, 5, 10, g.tt, pal::White);
    }
    if (L.scarf) {
        HLine(f, 5, 10, g.tt, L.accent.base);
        if (face == Facing::Down)
            VLine(f, 9, g.tt + 1, g.tt + 2, L.accent.lo);
        else if (face == Facing::Right)
            Pattern(f, 2, g.tt, {"..##", "##"}, {{'#', L.accent.base}});
        else
            VLine(f, 6, g.tt + 1, g.tt + 3, L.accent.lo);
    }
}

void DrawArms(Image& f, const HumanLook& L, const Geo& g, const Pose& p, Facing face) {
    // The hand takes the row after sleeveEnd: row 17 on an adult with tt 13, row 19 on a child
    // with tt 16. DrawHeldFront works out the same row for itself, so the two must change
    // together.
    int sleeveEnd = g.tt + (L.child ? 2 : 3);
    Rgba sleeve = L.armor ? L.accent.base : L.top.base;
    if (face == Facing::Right) {
        // The two shoulder rows stay fixed and the rest of the arm shifts by swing. A child's
        // sleeve ends with those two rows, so there only the hand moves.
        int dx = p.swing;
        VLine(f, 7, g.tt + 1, g.tt + 2, sleeve);
        VLine(f, 8, g.tt + 1, g.tt + 2, sleeve);
        for (int y = g.tt + 3; y <= sleeveEnd; ++y)
            HLine(f, 7 + dx, 8 + dx, y, sleeve);
        HLine(f, 7 + dx, 8 + dx, sleeveEnd + 1, L.skin.base);
        return;
    }
    // Only the sign of swing counts here: positive lifts the hand in column 4 by one row, negative
    // the one in column 11, and 0 leaves both level.
    int handL = sleeveEnd + 1 - (p.swing > 0 ? 1 : 0);
    int handR = sleeveEnd + 1 - (p.swing < 0 ? 1 : 0);
    VLine(f, 4, g.tt + 1, handL - 1, sleeve);
    VLine(f, 11, g.tt + 1, handR - 1, sleeve);
    f.Set(4, handL, L.skin.base);
    f.Set(11, handR, L.skin.base);
}

void DrawFace(Image& f, const HumanLook& L, const Geo& g, Facing face) {
    int ft = g.ft;
    if (face == Facing::Right) {
        FillRect(f, 5, ft, 7, 8, L.skin.base);
        // Set replaces the pixel instead of blending, so the default Rgba takes the corner out of
        // the skin block and rounds the chin.
        f.Set(11, ft + 7, {});
        f.Set(12, ft + 5, L.skin.base);
        VLine(f, 5, ft, ft + 7, L.skin.lo);
    } else {
        FillRect(f, 4, ft, 8, 8, L.skin.base);
        f.Set(4, ft + 7, {});
        f.Set(11, ft + 7, {});
        HLine(f, 5, 10, ft + 7, L.skin.lo);
    }
    // Seen from behind there are no features; the plain block is a base for DrawHair and DrawHat.
    if (face == Facing::Up)
        return;
    bool side = face == Facing::Right;
    // Paints a black face and returns, so glasses, blush, mask and beard are never drawn on such a
    // look.
    if (L.glowEyes) {
        if (side) {
            FillRect(f, 8, ft + 2, 5, 6, pal::Black);
            f.Set(10, ft + 4, pal::Yellow.hi);
        } else {
            FillRect(f, 5, ft + 2, 6, 6, pal::Black);
            f.Set(6, ft + 4, pal::Yellow.hi);
            f.Set(9, ft + 4, pal::Yellow.hi);
        }
        return;
    }
    if (L.sleepyEyes) {
        if (side)
            HLine(f, 10, 11, ft + 5, pal::Eye);
        else {
            HLine(f, 5, 6, ft + 5, pal::Eye);
            HLine(f, 9, 10, ft + 5, pal::Eye);
        }
    } else if (side) {
        VLine(f, 10, ft + 4, ft + 5, pal::Eye);
    } else {
        VLine(f, 6, ft + 4, ft + 5, pal::Eye);
        VLine(f, 9, ft + 4, ft + 5, pal::Eye);
    }
    // The frame keeps to the row above the eyes and to the outer columns, 5 and 10 from the front,
    // so upright eyes at 6 and 9 stay visible.
    if (L.glasses) {
        if (side) {
            HLine(f, 9, 11, ft + 3, pal::Grey.lo);
            f.Set(11, ft + 4, pal::Grey.lo);
        } else {
            HLine(f, 5, 10, ft + 3, pal::Grey.lo);
            f.Set(5, ft + 4, pal::Grey.lo);
            f.Set(10, ft + 4, pal::Grey.lo);
        }
    }
    if (L.blush) {
        if (side)
            f.Set(9, ft + 6, pal::Blush);
        else {
            f.Set(5, ft + 6, pal::Blush);
            f.Set(10, ft + 6, pal::Blush);
        }
    }
    // Covers rows ft + 5 to ft + 7 after eyes and blush are painted: the blush disappears and
    // upright eyes keep only their top row.
    if (L.mask) {
        if (side)
            FillRect(f, 8, ft + 5, 5, 3, pal::Dark.base);
        else
            FillRect(f, 4, ft + 5, 8, 3, pal::Dark.base);
    }
    Rgba b = L.beardColor.base;
    switch (L.beard) {
    case Beard::None:
        break;
    case Beard::Mustache:
        if (side)
            HLine(f, 10, 12, ft + 6, b);
        else
            HLine(f, 6, 9, ft + 6, b);
        break;
    case Beard::Full:
    case Beard::Long: {
        // Last row of the beard. The face ends at ft + 7, so the beard reaches onto the torso, by
        // one row for Full and three for Long. This is why the face must be painted after the
        // torso.
        int bottom = ft + (L.beard == Beard::Long ? 10 : 8);
        if (side) {
            FillRect(f, 8, ft + 6, 5, bottom - ft - 5, b);
            VLine(f, 7, ft + 3, ft + 6, b);
            f.Set(12, bottom, L.beardColor.lo);
        } else {
            FillRect(f, 4, ft + 6, 8, 2, b);
            FillRect(f, 5, ft + 8, 6, bottom - ft - 7, b);
            VLine(f, 4, ft + 3, ft + 6, b);
            VLine(f, 11, ft + 3, ft + 6, b);
            HLine(f, 7, 8, ft + 6, L.beardColor.lo);
            HLine(f, 6, 9, bottom, L.beardColor.lo);
        }
        break;
    }
    }
}

// Lays down a shared base of hair for the view, then lets the style add to it; a style without a
// case keeps the plain base. Bald takes its own path and returns before that.
void DrawHair(Image& f, const HumanLook& L, const Geo& g, Facing face) {
    int ft = g.ft;
    Rgba h = L.hair.base, hl = L.hair.hi, hd = L.hair.lo;
    bool side = face == Facing::Right, back = face == Facing::Up;
    if (L.hairStyle == Hair::Bald) {
        if (side) {
            FillRect(f, 5, ft - 1, 6, 1, L.skin.base);
            HLine(f, 6, 9, ft - 2, L.skin.base);
            f.Set(8, ft - 1, L.skin.hi);
            FillRect(f, 4, ft + 1, 3, 4, h);
        } else {
            HLine(f, 5, 10, ft - 2, L.skin.base);
            HLine(f, 4, 11, ft - 1, L.skin.base);
            f.Set(6, ft - 1, L.skin.hi);
            FillRect(f, 3, ft + 1, 2, 4, h);
            FillRect(f, 11, ft + 1, 2, 4, h);
            if (back)
                FillRect(f, 4, ft + 3, 8, 3, h);
        }
        return;
    }
    if (side) {
        HLine(f, 5, 10, ft - 2, h);
        HLine(f, 4, 11, ft - 1, h);
        HLine(f, 4, 11, ft, h);
        HLine(f, 4, 9, ft + 1, h);
        f.Set(11, ft + 1, h);
        FillRect(f, 4, ft + 2, 3, 4, hd);
        HLine(f, 6, 9, ft - 2, hl);
        switch (L.hairStyle) {
        case Hair::Spiky:
            Pattern(f, 3, ft - 4, {".#.#.#", "######"}, {{'#', h}});
            f.Set(3, ft, h);
            break;
        case Hair::Long:
            FillRect(f, 3, ft + 1, 4, 9, hd);
            break;
        case Hair::Ponytail:
            FillRect(f, 2, ft + 1, 2, 6, h);
            f.Set(4, ft + 1, L.accent.base);
            break;
        case Hair::TwinTails:
            FillRect(f, 3, ft + 1, 2, 7, h);
            f.Set(4, ft + 1, L.accent.base);
            break;
        case Hair::Bob:
            FillRect(f, 4, ft + 2, 3, 5, hd);
            break;
        case Hair::Bun:
            FillEllipse(f, 4.5f, ft - 1.5f, 2, 2, h);
            break;
        default:
            break;
        }
        return;
    }
    HLine(f, 5, 10, ft - 2, h);
    HLine(f, 4, 11, ft - 1, h);
    HLine(f, 3, 12, ft, h);
    HLine(f, 3, 12, ft + 1, h);
    VLine(f, 3, ft + 2, ft + 3, h);
    VLine(f, 12, ft + 2, ft + 3, h);
    HLine(f, 6, 9, ft - 2, hl);
    if (back) {
        FillRect(f, 3, ft + 2, 10, 5, h);
        HLine(f, 4, 11, ft + 6, hd);
    } else {
        // The gaps let the forehead through. The fringe fills only row ft + 2, so the eyes, which
        // start no higher than ft + 4, stay clear.
        Pattern(f, 4, ft + 2, {"##.#..##"}, {{'#', h}});
    }
    switch (L.hairStyle) {
    case Hair::Spiky:
        Pattern(f, 3, ft - 4, {"#.#.##.#.#", "##########"}, {{'#', h}});
        break;
    case Hair::Long:
        // The strands go down to ft + 9, past the chin and beside the shoulders, since the torso
        // starts at ft + 8.
        FillRect(f, 2, ft + 1, 2, 9, hd);
        FillRect(f, 12, ft + 1, 2, 9, hd);
        if (back)
            FillRect(f, 3, ft + 6, 10, 4, h);
        break;
    case Hair::Ponytail:
        // From the front the head hides the tail, so this style then looks like the plain base.
        if (back) {
            FillRect(f, 7, ft + 6, 2, 5, h);
            HLine(f, 7, 8, ft + 5, L.accent.base);
        }
        break;
    case Hair::TwinTails:
        FillRect(f, 1, ft + 1, 2, 6, h);
        FillRect(f, 13, ft + 1, 2, 6, h);
        f.Set(2, ft + 1, L.accent.base);
        f.Set(13, ft + 1, L.accent.base);
        break;
    case Hair::Bob:
        VLine(f, 3, ft + 2, ft + 6, hd);
        VLine(f, 12, ft + 2, ft + 6, hd);
        break;
    case Hair::Bun:
        FillEllipse(f, 8, ft - 2.5f, 2.5f, 2, h);
        f.Set(7, ft - 4, hl);
        break;
    default:
        break;
    }
}

// Painted over the hair, which is not trimmed to fit: what lies outside the hat stays visible,
// such as the spikes on row ft - 4 above a Cap, whose top row is ft - 3.
void DrawHat(Image& f, const HumanLook& L, const Geo& g, Facing face) {
    int ft = g.ft;
    const Ramp& c = L.hatColor;
    bool side = face == Facing::Right, back = face == Facing::Up;
    switch (L.hat) {
    case Hat::None:
        break;
    case Hat::Headband:
        if (side) {
            HLine(f, 4, 11, ft, c.base);
            Pattern(f, 2, ft + 1, {"##", ".#"}, {{'#', c.lo}});
        } else {
            HLine(f, 3, 12, ft, c.base);
            if (back)
                Pattern(f, 10, ft + 1, {"##", ".#"}, {{'#', c.lo}});
        }
        break;
    case Hat::Bandana:
        if (side) {
            FillRect(f, 4, ft - 2, 8, 3, c.base);
            Pattern(f, 2, ft, {"##", "#"}, {{'#', c.lo}});
        } else {
            HLine(f, 5, 10, ft - 3, c.base);
            FillRect(f, 3, ft - 2, 10, 3, c.base);
            HLine(f, 3, 12, ft, c.lo);
            // The knot sits in the middle at the back, and at the side, in column 12, when seen
            // from the front.
            Pattern(f, back ? 7 : 12, ft + 1, {"##", "#"}, {{'#', c.lo}});
        }
        break;
    case Hat::Cap:
        if (side) {
            FillRect(f, 4, ft - 3, 7, 3, c.base);
            HLine(f, 6, 13, ft, c.lo);
        } else {
            FillRect(f, 4, ft - 3, 8, 3, c.base);
            HLine(f, 5, 10, ft - 3, c.hi);
            HLine(f, 3, 12, ft, back ? c.base : c.lo);
            if (!back)
                f.Set(7, ft - 2, pal::White);
        }
        break;
    case Hat::Helmet: {
        // The shell takes its colours from pal::Metal whatever the look says; hatColor only
        // colours the crest on top.
        const Ramp& m = pal::Metal;
        if (side) {
            HLine(f, 5, 10, ft - 3, m.hi);
            FillRect(f, 4, ft - 2, 8, 3, m.base);
            HLine(f, 4, 11, ft + 1, m.lo);
            FillRect(f, 4, ft + 1, 3, 4, m.lo);
            Pattern(f, 5, ft - 5, {"##", ".##"}, {{'#', c.base}});
        } else {
            HLine(f, 5, 10, ft - 3, m.hi);
            FillRect(f, 4, ft - 2, 8, 3, m.base);
            HLine(f, 3, 12, ft + 1, m.lo);
            VLine(f, 3, ft - 1, ft + 4, m.base);
            VLine(f, 12, ft - 1, ft + 4, m.base);
            FillRect(f, 7, ft - 5, 2, 2, c.base);
            if (back)
                FillRect(f, 4, ft + 1, 8, 5, m.lo);
        }
        break;
    }
    case Hat::WitchHat:
        if (side) {
            HLine(f, 1, 14, ft, c.lo);
            HLine(f, 4, 11, ft - 1, L.accent.base);
            // Going up, each row of the cone ends further left, so in profile the tip bends
            // backwards.
            HLine(f, 5, 10, ft - 2, c.base);
            HLine(f, 4, 9, ft - 3, c.base);
            HLine(f, 3, 7, ft - 4, c.base);
            HLine(f, 2, 4, ft - 5, c.hi);
        } else {
            HLine(f, 1, 14, ft, c.lo);
            HLine(f, 4, 11, ft - 1, L.accent.base);
            HLine(f, 5, 10, ft - 2, c.base);
            HLine(f, 5, 9, ft - 3, c.base);
            HLine(f, 6, 8, ft - 4, c.base);
            HLine(f, 8, 10, ft - 5, c.hi);
        }
        break;
    case Hat::Veil:
        if (side) {
            FillRect(f, 4, ft - 2, 8, 3, c.base);
            FillRect(f, 3, ft, 4, 10, c.base);
            HLine(f, 7, 11, ft + 1, pal::White);
        } else if (back) {
            FillRect(f, 3, ft - 2, 10, 3, c.base);
            FillRect(f, 3, ft, 10, 11, c.base);
            HLine(f, 4, 11, ft - 3, c.base);
        } else {
            HLine(f, 4, 11, ft - 3, c.base);
            FillRect(f, 3, ft - 2, 10, 3, c.base);
            FillRect(f, 2, ft, 2, 10, c.base);
            FillRect(f, 12, ft, 2, 10, c.base);
            HLine(f, 4, 11, ft + 1, pal::White);
        }
        break;
    case Hat::Mitre:
        if (side) {
            FillRect(f, 5, ft - 5, 5, 5, c.base);
            HLine(f, 6, 8, ft - 6, c.base);
            VLine(f, 7, ft - 5, ft - 1, L.accent.base);
            HLine(f, 5, 9, ft - 1, L.accent.lo);
        } else {
            FillRect(f, 5, ft - 5, 6, 5, c.base);
            HLine(f, 6, 9, ft - 6, c.base);
            VLine(f, 7, ft - 5, ft - 1, L.accent.base);
            VLine(f, 8, ft - 5, ft - 1, L.accent.base);
            HLine(f, 5, 10, ft - 1, L.accent.lo);
            if (!back)
                HLine(f, 6, 9, ft - 3, L.accent.base);
        }
        break;
    case Hat::StrawHat:
        // Facing is not tested: this hat and TopHat look the same from each side. In both, the
        // band is painted after the row of the hat that it covers.
        HLine(f, 0, 15, ft, c.lo);
        HLine(f, 2, 13, ft - 1, c.base);
        FillRect(f, 5, ft - 3, 6, 2, c.base);
        HLine(f, 5, 10, ft - 1, L.accent.base);
        HLine(f, 6, 9, ft - 3, c.hi);
        break;
    case Hat::TopHat:
        HLine(f, 2, 13, ft, c.lo);
        FillRect(f, 4, ft - 5, 8, 5, c.base);
        HLine(f, 4, 11, ft - 1, L.accent.base);
        VLine(f, 5, ft - 5, ft - 2, c.hi);
        break;
    case Hat::Hood:
        // The hood brings its own black face and yellow eyes, painted over what DrawFace left.
        // DrawHuman leaves out DrawHair for it.
        if (side) {
            FillRect(f, 4, ft - 2, 8, 10, c.base);
            FillRect(f, 3, ft + 3, 3, 6, c.lo);
            f.Set(5, ft - 3, c.base);
            FillRect(f, 9, ft + 2, 4, 6, pal::Black);
            f.Set(11, ft + 4, pal::Yellow.hi);
        } else if (back) {
            FillRect(f, 3, ft - 2, 10, 11, c.base);
            HLine(f, 5, 10, ft - 3, c.base);
            f.Set(8, ft - 4, c.base);
            VLine(f, 8, ft, ft + 7, c.lo);
        } else {
            FillRect(f, 3, ft - 2, 10, 11, c.base);
            HLine(f, 5, 10, ft - 3, c.base);
            f.Set(8, ft - 4, c.base);
            FillRect(f, 5, ft + 2, 6, 6, pal::Black);
            f.Set(6, ft + 4, pal::Yellow.hi);
            f.Set(9, ft + 4, pal::Yellow.hi);
            HLine(f, 4, 11, ft + 8, c.lo);
        }
        break;
    }
}

// Things carried on the back show behind the body, so they go first; things in hand go last.
void DrawHeldBehind(Image& f, const HumanLook& L, const Geo& g, Facing face) {
    if (L.held == Held::Sword && face == Facing::Up) {
        Line(f, 4, g.tt - 2, 11, g.tb + 1, pal::Metal.lo);
        Line(f, 4, g.tt - 1, 5, g.tt - 2, pal::Gold.base);
    }
    if (L.held == Held::Sack) {
        if (face == Facing::Right)
            FillEllipse(f, 3.5f, g.tt + 2.5f, 2.5f, 3, pal::Tan.base);
        else if (face == Facing::Up)
            FillEllipse(f, 8, g.tt + 2.5f, 3.5f, 3.5f, pal::Tan.base);
        else
            FillEllipse(f, 12.5f, g.tt - 0.5f, 2, 2, pal::Tan.base);
    }
}

void DrawHeldFront(Image& f, const HumanLook& L, const Geo& g, const Pose& p, Facing face) {
    bool side = face == Facing::Right;
    int handY = g.tt + (L.child ? 3 : 4);
    // In profile the thing follows the swinging hand; from the front it starts in column 12, just
    // outside the arm in column 11.
    int handX = side ? 8 + p.swing : 12;
    if (face == Facing::Up && L.held != Held::Spear && L.held != Held::Staff)
        return;
    // From behind, left and right change places, so the shaft at handX + 1 falls on column 4, the
    // arm on the other side.
    if (face == Facing::Up)
        handX = 3;
    // Long things stand in front of the body in profile, not across the face.
    bool upright = L.held == Held::Spear || L.held == Held::Staff || L.held == Held::Cane;
    if (side && upright)
        handX = 11;
    switch (L.held) {
    case Held::Sword:
        // In profile the sword hangs at the hip; from the front only its hilt shows, above the
        // shoulder.
        if (side) {
            Line(f, 4, g.tb + 1, 7, g.tb - 1, pal::Dark.base);
            f.Set(8, g.tb - 2, pal::Gold.base);
        } else {
            Line(f, 2, g.tt - 2, 3, g.tt - 1, pal::Gold.base);
        }
        break;
    case Held::Spear:
        // The top moves with the head while the lower end stays on row 22 like the feet, so bob
        // changes the length of the shaft and never lifts it off the ground.
        VLine(f, handX + 1, g.ft - 2, 22, pal::Wood.base);
        Pattern(f, handX, g.ft - 5, {".#.", "###", ".#."}, {{'#', pal::Metal.hi}});
        break;
    case Held::Staff:
        VLine(f, handX + 1, g.ft, 22, pal::Wood.lo);
        FillEllipse(f, handX + 1.5f, g.ft - 0.5f, 1.5f, 1.5f, pal::Teal.hi);
        break;
    case Held::Cane:
        VLine(f, handX + 1, handY, 22, pal::Wood.lo);
        f.Set(handX, handY, pal::Wood.lo);
        break;
    case Held::Hammer:
        VLine(f, handX + 1, handY - 3, handY, pal::Wood.base);
        HLine(f, handX, handX + 2, handY - 3, pal::Grey.base);
        HLine(f, handX, handX + 2, handY - 4, pal::Grey.hi);
        break;
    case Held::Rod:
        Line(f, handX, handY, side ? 15 : 14, g.ft - 3, pal::Wood.lo);
        break;
    default:
        break;
    }
}

} // namespace

Image DrawHuman(const HumanLook& look, Facing facing, const Pose& pose) {
    Image f(kHumanWidth, kHumanHeight);
    Geo g = Layout(look, pose);
    DrawHeldBehind(f, look, g, facing);
    DrawLegs(f, look, g, pose, facing);
    DrawTorso(f, look, g, facing);
    DrawArms(f, look, g, pose, facing);
    DrawFace(f, look, g, facing);
    if (look.hat != Hat::Hood)
        DrawHair(f, look, g, facing);
    DrawHat(f, look, g, facing);
    DrawHeldFront(f, look, g, pose, facing);
    // Must come last: the outline goes round what is painted by now, and a part added later would
    // have none.
    AddOutline(f);
    return f;
}

SpriteSheet BuildHumanSheet(const HumanLook& look) {
    // The lambda holds look by reference, so it may be called only while this call is running.
    return BuildCharacterSheet(kHumanWidth, kHumanHeight,
                               [&](Facing f, const Pose& p) { return DrawHuman(look, f, p); });
}

} // namespace genart
