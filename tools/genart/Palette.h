/*
 * Defines the fixed colours that the painters draw with, as compile-time constants. Single colours
 * are built by Hex from 0xRRGGBB literals, and materials are Ramps of three such colours. A
 * painter whose material can vary, such as Roof, takes a whole Ramp and picks hi, base or lo from
 * it, so one routine serves several materials. Nothing here holds state; editing a constant
 * recolours all the art that uses it the next time the art is generated.
 */
#pragma once
#include "tools/genart/Image.h"

namespace genart {

// Each cast keeps the low eight bits after its shift: Hex(0x1b1424) gives red 0x1b, green 0x14 and
// blue 0x24, with alpha 255 unless another is passed. Bits above the lowest 24 are dropped, so
// alpha can't be packed into rgb.
constexpr Rgba Hex(uint32_t rgb, uint8_t a = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), a};
}

// Three shades of one material: lit side, body, shadow side.
struct Ramp {
    // The constants fill these by position, so reordering the fields still compiles but swaps the
    // shades everywhere.
    Rgba hi, base, lo;
};

// The whole game draws from this small palette so the placeholder art reads as one set.
namespace pal {
constexpr Rgba Clear{};
constexpr Rgba Outline = Hex(0x1b1424);
// Slightly lighter than Outline, so the dark opening in Doorway still shows its rim.
constexpr Rgba Black = Hex(0x25212c);
constexpr Rgba White = Hex(0xf6f4ee);
constexpr Rgba Eye = Hex(0x241c2c);
constexpr Rgba Blush = Hex(0xe88a84);

constexpr Ramp Skin{Hex(0xfadcc0), Hex(0xeeb890), Hex(0xcc8c66)};
constexpr Ramp SkinTan{Hex(0xd69a6a), Hex(0xb57a4e), Hex(0x8a5636)};
constexpr Ramp SkinPale{Hex(0xfdeee2), Hex(0xf2d2bc), Hex(0xd4a88c)};

constexpr Ramp HairBlack{Hex(0x4d4358), Hex(0x332b3d), Hex(0x211b29)};
constexpr Ramp HairBrown{Hex(0xa06a40), Hex(0x7a4a2a), Hex(0x56321c)};
constexpr Ramp HairBlonde{Hex(0xfbe7a0), Hex(0xeec456), Hex(0xc4933a)};
constexpr Ramp HairRed{Hex(0xe0704c), Hex(0xb8452e), Hex(0x86301f)};
constexpr Ramp HairWhite{Hex(0xf4f4f8), Hex(0xd2d2dc), Hex(0x9d9dae)};
constexpr Ramp HairGrey{Hex(0xb4b4c0), Hex(0x8a8a9a), Hex(0x5e5e70)};
constexpr Ramp HairPink{Hex(0xf6b6cc), Hex(0xe288aa), Hex(0xb45c80)};

constexpr Ramp Red{Hex(0xea6a5a), Hex(0xc63c30), Hex(0x8e2822)};
constexpr Ramp Blue{Hex(0x6a94dc), Hex(0x3d62ae), Hex(0x283f78)};
constexpr Ramp Navy{Hex(0x48587e), Hex(0x313c5c), Hex(0x20283f)};
constexpr Ramp Green{Hex(0x72c46c), Hex(0x3f8e4a), Hex(0x2a6034)};
constexpr Ramp Olive{Hex(0xa8ae5a), Hex(0x7e843c), Hex(0x565a28)};
constexpr Ramp Yellow{Hex(0xf8de6a), Hex(0xe2b23a), Hex(0xae7f26)};
constexpr Ramp Orange{Hex(0xf2a04e), Hex(0xd6722e), Hex(0xa04e20)};
constexpr Ramp Purple{Hex(0xa673c8), Hex(0x70449a), Hex(0x4a2b68)};
constexpr Ramp Pink{Hex(0xf6a8c0), Hex(0xe07898), Hex(0xae4e6e)};
constexpr Ramp Teal{Hex(0x5ec4bc), Hex(0x33948f), Hex(0x1f6561)};
constexpr Ramp Brown{Hex(0xb07e52), Hex(0x86593a), Hex(0x5c3b25)};
constexpr Ramp Tan{Hex(0xe8cc98), Hex(0xc9a56e), Hex(0x9c7a4a)};
constexpr Ramp Cloth{Hex(0xfbf8f0), Hex(0xdcd6ca), Hex(0xaea596)};
constexpr Ramp Grey{Hex(0xb2b5be), Hex(0x80838e), Hex(0x575a64)};
constexpr Ramp Dark{Hex(0x57505f), Hex(0x3b3543), Hex(0x27222e)};
constexpr Ramp Metal{Hex(0xeef3f6), Hex(0xbac6d0), Hex(0x7c8a98)};
constexpr Ramp Gold{Hex(0xfcea8a), Hex(0xf0c038), Hex(0xb8862a)};

// Grass, ForestGrass and Water are also painter functions in genart::tiles, so code there has to
// write the pal:: prefix.
constexpr Ramp Grass{Hex(0x86c862), Hex(0x5ea44c), Hex(0x3f7c3a)};
constexpr Ramp ForestGrass{Hex(0x4e9250), Hex(0x346e3e), Hex(0x22502f)};
constexpr Ramp Leaf{Hex(0x5cae56), Hex(0x3a8440), Hex(0x245c30)};
constexpr Ramp DarkLeaf{Hex(0x3a7a48), Hex(0x255a38), Hex(0x163c28)};
constexpr Ramp Water{Hex(0x7cbcec), Hex(0x4a8ad0), Hex(0x2e5e9e)};
constexpr Ramp Dirt{Hex(0xe6c890), Hex(0xcaa468), Hex(0xa07c4a)};
constexpr Ramp Soil{Hex(0x9a6a44), Hex(0x74492c), Hex(0x52321e)};
constexpr Ramp Stone{Hex(0xbcb8c2), Hex(0x908c98), Hex(0x66636e)};
constexpr Ramp CaveRock{Hex(0x7e7486), Hex(0x5a5062), Hex(0x3c3444)};
constexpr Ramp Wood{Hex(0xc8945c), Hex(0x9c6a3e), Hex(0x6e4828)};
constexpr Ramp DarkWood{Hex(0x8a5e3a), Hex(0x643f24), Hex(0x442a18)};
constexpr Ramp RoofRed{Hex(0xd86a56), Hex(0xae4638), Hex(0x7c2e28)};
constexpr Ramp RoofBlue{Hex(0x6c8cbc), Hex(0x46628f), Hex(0x2e4264)};
constexpr Ramp RoofGreen{Hex(0x7aa466), Hex(0x527c46), Hex(0x365630)};
constexpr Ramp Plaster{Hex(0xfaf0dc), Hex(0xe6d6b8), Hex(0xbfab8c)};
constexpr Ramp Night{Hex(0x34447e), Hex(0x222c5a), Hex(0x141a3a)};
constexpr Ramp Magic{Hex(0xe6b8ff), Hex(0xb46ee8), Hex(0x7a3eb0)};
constexpr Ramp Curse{Hex(0x9a5cb4), Hex(0x5e2e7a), Hex(0x361848)};
// Torch puts lo at the rim of its flame and hi in the core, so hi is the hottest colour here
// rather than a lit side.
constexpr Ramp Fire{Hex(0xfff0a0), Hex(0xffa83a), Hex(0xe0502a)};
constexpr Ramp Stench{Hex(0xc8e070), Hex(0x8fae3a), Hex(0x5e7a28)};
} // namespace pal

} // namespace genart
