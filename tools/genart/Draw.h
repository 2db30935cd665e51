#pragma once
#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/genart/Palette.h"

namespace genart {

// Deterministic per-pixel noise in [0, 1): the same picture on every build.
float Noise(int x, int y, int seed);
uint32_t Hash(int x, int y, int seed);

void FillRect(Image& img, int x, int y, int w, int h, Rgba c);
void StrokeRect(Image& img, int x, int y, int w, int h, Rgba c);
void HLine(Image& img, int x0, int x1, int y, Rgba c);
void VLine(Image& img, int x, int y0, int y1, Rgba c);
void Line(Image& img, int x0, int y0, int x1, int y1, Rgba c);
// Centre and radii in pixels; a centre on .5 gives an even-sized shape.
void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c);
void StrokeEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c);
void FillPolygon(Image& img, const std::vector<std::pair<float, float>>& pts, Rgba c);
// A rect lit from the top-left: top row hi, bottom row and right column lo.
void FillShaded(Image& img, int x, int y, int w, int h, const Ramp& r);

// Draws a character-art pattern: each char of `rows` is looked up in `legend`; unknown chars
// (spaces, dots) are left untouched.
using Legend = std::map<char, Rgba>;
void Pattern(Image& img, int x, int y, std::initializer_list<std::string_view> rows, const Legend& legend);
void Pattern(Image& img, int x, int y, const std::vector<std::string_view>& rows, const Legend& legend);

// Puts a 1-pixel outline on every transparent pixel that touches an opaque one (4-neighbours).
void AddOutline(Image& img, Rgba c = pal::Outline);
// Replaces every pixel of colour `from` by `to`.
void Recolor(Image& img, Rgba from, Rgba to);
// Multiplies alpha of every pixel by `factor` (0..1).
void FadeAlpha(Image& img, float factor);

} // namespace genart
