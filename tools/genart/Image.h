#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace genart {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
    bool Opaque() const { return a != 0; }
    Rgba WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
};

// An RGBA picture in art pixels. Reads and writes outside the picture are ignored, so drawing
// code can overrun edges freely.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    Rgba Get(int x, int y) const;
    void Set(int x, int y, Rgba c);
    // Alpha-blends c over the pixel (source-over).
    void Blend(int x, int y, Rgba c);

    // Copies src with its top-left at (x, y); transparent source pixels leave the target alone.
    void Blit(const Image& src, int x, int y);
    Image Crop(int x, int y, int w, int h) const;
    Image FlippedX() const;
    Image Scaled(int factor) const;
    bool Empty() const;
    const std::vector<Rgba>& Pixels() const { return _pixels; }

    // Writes a PNG; returns false when the file could not be written.
    bool WritePng(const std::string& path) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<Rgba> _pixels;
};

} // namespace genart
