#pragma once
#include "engine/content/MapProperties.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qh {

// A tile reference of a layer or a tile object: the global tile id and Tiled's flip bits.
struct TileRef {
    static constexpr uint32_t kFlipHorizontal = 0x80000000u;
    static constexpr uint32_t kFlipVertical = 0x40000000u;
    static constexpr uint32_t kFlipDiagonal = 0x20000000u;
    static constexpr uint32_t kRotateHex = 0x10000000u;
    static constexpr uint32_t kFlagMask = 0xF0000000u;

    uint32_t gid = 0; // 0: no tile
    bool flipH = false, flipV = false, flipD = false;

    static TileRef Decode(uint32_t raw) {
        return {raw & ~kFlagMask, (raw & kFlipHorizontal) != 0, (raw & kFlipVertical) != 0,
                (raw & kFlipDiagonal) != 0};
    }
    bool empty() const { return gid == 0; }
};

struct TiledTileset {
    int firstGid = 1;
    std::string name;
    std::string image;     // as written in the map (or the external tileset)
    std::string imageFile; // the file found for it, empty when none was
    int tileWidth = 0, tileHeight = 0;
    int columns = 0, tileCount = 0;
    int margin = 0, spacing = 0;
    int imageWidth = 0, imageHeight = 0;
    MapProperties properties;
    std::map<int, MapProperties> tileProperties; // by local tile id
    std::map<int, std::string> tileTypes;        // by local tile id ("type" or "class")

    bool Holds(uint32_t gid) const {
        return gid >= (uint32_t)firstGid && gid < (uint32_t)(firstGid + tileCount);
    }
};

struct TiledObject {
    enum class Shape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile };
    int id = 0;
    std::string name;
    std::string type; // "type", or "class" as Tiled 1.9 and later write it
    Shape shape = Shape::Rectangle;
    float x = 0, y = 0, width = 0, height = 0, rotation = 0; // map pixels, y down, degrees clockwise
    TileRef tile;                                            // Shape::Tile
    std::vector<Vec2> points;                                // polygon / polyline, relative to x, y
    bool visible = true;
    MapProperties properties;
};

struct TiledLayer {
    enum class Kind { Tiles, Objects, Image, Group };
    Kind kind = Kind::Tiles;
    int id = 0;
    std::string name;
    bool visible = true;
    float opacity = 1;
    float offsetX = 0, offsetY = 0; // map pixels, already summed with the groups above
    int width = 0, height = 0;      // tiles
    std::vector<uint32_t> data;     // raw gids, row by row, flip bits kept
    std::vector<TiledObject> objects;
    MapProperties properties;

    TileRef TileAt(int column, int row) const {
        if (column < 0 || row < 0 || column >= width || row >= height)
            return {};
        return TileRef::Decode(data[(size_t)row * width + column]);
    }
};

// An orthogonal Tiled JSON map (.tmj) with CSV tile layers. Group layers are flattened: their
// children appear in drawing order with the group's offset, visibility and opacity applied.
struct TiledMap {
    std::string source; // the file it came from, for messages
    int width = 0, height = 0;
    int tileWidth = 0, tileHeight = 0;
    std::optional<Color> background;
    MapProperties properties;
    std::vector<TiledTileset> tilesets; // by firstGid
    std::vector<TiledLayer> layers;

    // Throws MapError naming `source` for anything it cannot read.
    static TiledMap Parse(const std::string& jsonText, const std::string& source);
    static TiledMap Load(const std::string& file);

    const TiledTileset* TilesetFor(uint32_t gid) const;
    const TiledLayer* FindLayer(const std::string& name) const;
};

} // namespace qh
