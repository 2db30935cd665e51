/*
 * Puts the generated PNG files together in one large picture for viewing at a glance. Load reads
 * each file back from disk, and WriteContactSheet scales the images, assigns them places in rows
 * and copies them onto a checkered background.
 */
#include "tools/genart/ContactSheet.h"

#include <algorithm>

#include "tools/genart/Image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace genart {
namespace {

// Asking for 4 channels makes every pixel four bytes whatever the file holds. An unreadable file
// gives an empty image instead of stopping the run.
Image Load(const std::string& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data)
        return {};
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 4;
            img.Set(x, y, {p[0], p[1], p[2], p[3]});
        }
    stbi_image_free(data);
    return img;
}

} // namespace

bool WriteContactSheet(const std::string& root, const std::vector<std::string>& files, int scale,
                       const std::string& outPath) {
    std::vector<Image> imgs;
    for (auto& f : files)
        if (f.size() > 4 && f.substr(f.size() - 4) == ".png")
            imgs.push_back(Load(root + "/" + f).Scaled(scale));
    // Shelf packing in file order keeps related pictures next to each other.
    const int width = 1600, gap = 6;
    int x = gap, y = gap, shelf = 0;
    std::vector<std::pair<int, int>> pos;
    for (auto& img : imgs) {
        // The x > gap test keeps an image too wide for the sheet from opening a new row when the
        // current one is still empty.
        if (x + img.Width() + gap > width && x > gap) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        pos.emplace_back(x, y);
        x += img.Width() + gap;
        shelf = std::max(shelf, img.Height());
    }
    Image sheet(width, y + shelf + gap);
    for (int j = 0; j < sheet.Height(); ++j)
        for (int i = 0; i < sheet.Width(); ++i) {
            // Squares of 12 pixels keep transparent areas recognisable.
            bool dark = ((i / 12) + (j / 12)) % 2 == 0;
            sheet.Set(i, j, dark ? Rgba{150, 150, 160, 255} : Rgba{190, 190, 200, 255});
        }
    for (size_t i = 0; i < imgs.size(); ++i)
        sheet.Blit(imgs[i], pos[i].first, pos[i].second);
    return sheet.WritePng(outPath);
}

} // namespace genart
