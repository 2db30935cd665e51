/*
 * Stores pictures as one row-major pixel array and gives the drawing code its basic operations on
 * it. Get and Set check the bounds, and blending, copying, cropping, flipping and scaling all go
 * through them, so they need no clipping of their own. The implementation macro places the body of
 * the stb writer in this source, so no other source of the program may define it.
 */
#include "tools/genart/Image.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace genart {

Image::Image(int width, int height, Rgba fill)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height, fill) {}

Rgba Image::Get(int x, int y) const {
    if (!Contains(x, y))
        return {};
    return _pixels[static_cast<size_t>(y) * _width + x];
}

void Image::Set(int x, int y, Rgba c) {
    if (Contains(x, y))
        _pixels[static_cast<size_t>(y) * _width + x] = c;
}

void Image::Blend(int x, int y, Rgba c) {
    if (!Contains(x, y) || c.a == 0)
        return;
    if (c.a == 255) {
        Set(x, y, c);
        return;
    }
    // Half-transparent 200 over opaque 100 gives sa 128, da 127 and oa 255, so the channel becomes
    // (25600 + 12700) / 255 = 150.
    Rgba d = Get(x, y);
    int sa = c.a, da = d.a * (255 - sa) / 255;
    int oa = sa + da;
    auto mix = [&](int s, int t) { return static_cast<uint8_t>((s * sa + t * da) / std::max(oa, 1)); };
    Set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<uint8_t>(oa)});
}

void Image::Blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx)
            Blend(x + sx, y + sy, src.Get(sx, sy));
}

Image Image::Crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int cy = 0; cy < h; ++cy)
        for (int cx = 0; cx < w; ++cx)
            out.Set(cx, cy, Get(x + cx, y + cy));
    return out;
}

Image Image::FlippedX() const {
    Image out(_width, _height);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            out.Set(_width - 1 - x, y, Get(x, y));
    return out;
}

Image Image::Scaled(int factor) const {
    Image out(_width * factor, _height * factor);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            out.Set(x, y, Get(x / factor, y / factor));
    return out;
}

bool Image::Empty() const {
    return std::none_of(_pixels.begin(), _pixels.end(), [](Rgba p) { return p.a != 0; });
}

bool Image::WritePng(const std::string& path) const {
    // Relies on Rgba being four packed bytes in the order r, g, b, a.
    return stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4) != 0;
}

} // namespace genart
