/*
 * Draws short labels as filled squares, one for each set bit of a small built-in glyph table. Draw
 * and Width share a step of four blocks per character, three for the glyph and one for the gap.
 */
#include "engine/services/PixelFont.h"

#include <cstdint>

namespace qh {
namespace {

// Rows of three bits, top row first.
struct Glyph {
    char c;
    uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'I', {7, 2, 2, 2, 7}}, {'N', {5, 7, 7, 7, 5}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {7, 4, 7, 1, 7}}, {'T', {7, 2, 2, 2, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'O', {7, 5, 5, 5, 7}}, {'L', {4, 4, 4, 4, 7}}, {'C', {7, 4, 4, 4, 7}},
};

const Glyph* Find(char c) {
    for (const auto& g : kGlyphs)
        if (g.c == c)
            return &g;
    return nullptr;
}

} // namespace

int PixelFont::Width(std::string_view text, int block) {
    if (text.empty())
        return 0;
    // The gap after the last character is taken off: two characters at block 2 give 2 * 4 * 2 - 2
    // = 14 pixels.
    return (int)text.size() * 4 * block - block;
}

void PixelFont::Draw(SDL_Renderer* r, std::string_view text, int x, int y, int block) {
    for (char c : text) {
        if (const Glyph* g = Find(c)) {
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col) {
                    // The highest of the three bits is the left column, so a row value of 6
                    // (binary 110) fills columns 0 and 1.
                    if (!(g->rows[row] & (4 >> col)))
                        continue;
                    SDL_Rect px{x + col * block, y + row * block, block, block};
                    SDL_RenderFillRect(r, &px);
                }
        }
        // A character without a glyph, such as a space, still advances, which keeps Draw in step
        // with Width.
        x += 4 * block;
    }
}

} // namespace qh
