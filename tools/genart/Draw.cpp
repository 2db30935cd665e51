/*
 * Paints shapes and character-art patterns into an Image, and edits finished pictures in place.
 * Shapes and patterns end in Image::Blend, so call order is layer order: what is drawn later lies
 * over what came before. Ellipses and polygons test the centre of a pixel, x + 0.5 and y + 0.5, to
 * decide whether it belongs to the shape. AddOutline, Recolor and FadeAlpha work on the pixels
 * already present, so they come after the drawing they should affect.
 */
#include "tools/genart/Draw.h"

#include <algorithm>
#include <cmath>

namespace genart {

// The casts to uint32_t make negative coordinates and overflowing products wrap in a defined way,
// so equal arguments give equal bits everywhere.
uint32_t Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Noise(int x, int y, int seed) {
    // 24 bits fit a float exactly, so the largest value, 16777215 / 16777216, stays below 1.
    return static_cast<float>(Hash(x, y, seed) & 0xffffff) / 16777216.0f;
}

void FillRect(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            img.Blend(i, j, c);
}

void StrokeRect(Image& img, int x, int y, int w, int h, Rgba c) {
    HLine(img, x, x + w - 1, y, c);
    HLine(img, x, x + w - 1, y + h - 1, c);
    VLine(img, x, y, y + h - 1, c);
    VLine(img, x + w - 1, y, y + h - 1, c);
}

void HLine(Image& img, int x0, int x1, int y, Rgba c) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        img.Blend(x, y, c);
}

void VLine(Image& img, int x, int y0, int y1, Rgba c) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        img.Blend(x, y, c);
}

void Line(Image& img, int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    // dy is kept negative so that one error term serves both axes; when both tests below pass, the
    // step is diagonal. From (0,0) to (3,1), err starts at 2 and the pixels are (0,0), (1,0),
    // (2,1), (3,1).
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        img.Blend(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

static bool InEllipse(float px, float py, float cx, float cy, float rx, float ry) {
    float dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c) {
    // InEllipse divides by the radii, so an empty ellipse ends here.
    if (rx <= 0 || ry <= 0)
        return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x)
            if (InEllipse(x + 0.5f, y + 0.5f, cx, cy, rx, ry))
                img.Blend(x, y, c);
}

void StrokeEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c) {
    if (rx <= 0 || ry <= 0)
        return;
    for (int y = static_cast<int>(std::floor(cy - ry)) - 1; y <= static_cast<int>(std::ceil(cy + ry)) + 1;
         ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)) - 1; x <= static_cast<int>(std::ceil(cx + rx)) + 1;
             ++x) {
            bool in = InEllipse(x + 0.5f, y + 0.5f, cx, cy, rx, ry);
            if (!in)
                continue;
            // The ring is made of inside pixels with an outside neighbour, so it never goes beyond
            // FillEllipse with the same arguments.
            bool edge = !InEllipse(x + 1.5f, y + 0.5f, cx, cy, rx, ry) ||
                        !InEllipse(x - 0.5f, y + 0.5f, cx, cy, rx, ry) ||
                        !InEllipse(x + 0.5f, y + 1.5f, cx, cy, rx, ry) ||
                        !InEllipse(x + 0.5f, y - 0.5f, cx, cy, rx, ry);
            if (edge)
                img.Blend(x, y, c);
        }
}

void FillPolygon(Image& img, const std::vector<std::pair<float, float>>& pts, Rgba c) {
    if (pts.size() < 3)
        return;
    float minY = pts[0].second, maxY = pts[0].second;
    for (auto& p : pts) {
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        float sy = y + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            auto a = pts[i], b = pts[(i + 1) % pts.size()];
            // The half-open test counts a corner once where the outline passes through the scan
            // line, and it skips level edges, whose height of 0 would be the divisor below.
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
                xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as enter and leave. For 2.0 and 5.0 the loop fills columns 2 to
        // 4 and leaves column 5 to a shape that starts there.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5f));
                 x < static_cast<int>(std::ceil(xs[i + 1] - 0.5f)); ++x)
                img.Blend(x, y, c);
    }
}

void FillShaded(Image& img, int x, int y, int w, int h, const Ramp& r) {
    FillRect(img, x, y, w, h, r.base);
    HLine(img, x, x + w - 1, y, r.hi);
    HLine(img, x, x + w - 1, y + h - 1, r.lo);
    // Starts one row down so that the top right corner keeps the light colour.
    VLine(img, x + w - 1, y + 1, y + h - 1, r.lo);
}

void Pattern(Image& img, int x, int y, std::initializer_list<std::string_view> rows, const Legend& legend) {
    // The explicit vector picks the other overload; passing rows on would call this one again
    // without end.
    Pattern(img, x, y, std::vector<std::string_view>(rows), legend);
}

void Pattern(Image& img, int x, int y, const std::vector<std::string_view>& rows, const Legend& legend) {
    int j = 0;
    for (auto row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            auto it = legend.find(row[i]);
            if (it != legend.end())
                img.Blend(x + static_cast<int>(i), y + j, it->second);
        }
        ++j;
    }
}

void AddOutline(Image& img, Rgba c) {
    // Neighbours are read from a copy, or fresh outline pixels would count as opaque and spread
    // the outline further.
    Image src = img;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            if (src.Get(x, y).Opaque())
                continue;
            if (src.Get(x - 1, y).Opaque() || src.Get(x + 1, y).Opaque() || src.Get(x, y - 1).Opaque() ||
                src.Get(x, y + 1).Opaque())
                img.Set(x, y, c);
        }
}

void Recolor(Image& img, Rgba from, Rgba to) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.Get(x, y) == from)
                img.Set(x, y, to);
}

void FadeAlpha(Image& img, float factor) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            Rgba p = img.Get(x, y);
            // The fraction is dropped: 255 at factor 0.5 gives 127. The clamp keeps the cast
            // within a byte.
            p.a = static_cast<uint8_t>(std::clamp(p.a * factor, 0.0f, 255.0f));
            img.Set(x, y, p);
        }
}

} // namespace genart
