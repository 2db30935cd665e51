/*
 * Finds the tileset that owns a tile id and draws that tile, turning its map-pixel rectangle into
 * whole screen pixels through the given snapping. Both drawing overloads end in the second one,
 * which skips the tile quietly when tileset, picture, texture or area is missing.
 */
#include "engine/content/MapTiles.h"

#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace qh {

int MapTiles::TilesetIndex(uint32_t gid) const {
    int found = -1;
    // Keeps the last tileset starting at or below gid, so tilesets must be sorted by firstGid:
    // with starts 1 and 101, gid 150 picks the second. The gid must come without flip bits.
    for (size_t i = 0; i < tilesets.size(); ++i)
        if ((uint32_t)tilesets[i].firstGid <= gid)
            found = (int)i;
    return found >= 0 && tilesets[found].Holds(gid) ? found : -1;
}

void MapTiles::DrawTile(SDL_Renderer* r, const Camera& cam, int w, int h, const TileRef& tile,
                        Vec2 bottomLeft, float opacity) const {
    DrawTile(r, nullptr, cam.Snap(w, h), tile, bottomLeft, opacity);
}

void MapTiles::DrawTile(SDL_Renderer* r, SDL_Texture* texture, const PixelSnap& snap, const TileRef& tile,
                        Vec2 bottomLeft, float opacity) const {
    int index = TilesetIndex(tile.gid);
    if (index < 0 || !images[index])
        return;
    SDL_Texture* tex = texture ? texture : images[index]->Texture(r);
    if (!tex)
        return;
    const TiledTileset& ts = tilesets[index];
    // Both corners go through the camera's snapping, so neighbouring tiles meet without gaps.
    Vec2 a = snap(coords.ToWorld({bottomLeft.x, bottomLeft.y - (float)ts.tileHeight}));
    Vec2 b = snap(coords.ToWorld({bottomLeft.x + (float)ts.tileWidth, bottomLeft.y}));
    SDL_Rect dst{(int)a.x, (int)a.y, (int)(b.x - a.x), (int)(b.y - a.y)};
    if (dst.w <= 0 || dst.h <= 0)
        return;
    SDL_Rect src = TilesetImage::SourceRect(ts, (int)(tile.gid - (uint32_t)ts.firstGid));
    // The alpha stays set on a shared texture, so it is set again for each draw.
    SDL_SetTextureAlphaMod(tex, ChannelByte(opacity));
    TilesetImage::Draw(r, tex, src, dst, tile);
}

SDL_Point MapTiles::LargestTile(int gridW, int gridH) const {
    SDL_Point most{gridW, gridH};
    for (const auto& ts : tilesets) {
        most.x = std::max(most.x, ts.tileWidth);
        most.y = std::max(most.y, ts.tileHeight);
    }
    return most;
}

} // namespace qh
