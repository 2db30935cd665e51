/*
 * Turns the JSON text of a Tiled map into a TiledMap, reporting problems as a MapError with the
 * map's source name. Load reads the file and hands the text to Parse, where a Parser checks the
 * document and then reads the map's fields, its tilesets and its layers. Nested groups are
 * flattened into one layer list, with offset, opacity and visibility carried down to the layers
 * inside. Tilesets end up sorted by first id, which TilesetFor depends on.
 */
#include "engine/content/TiledMap.h"

#include "engine/content/MapError.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

namespace fs = std::filesystem;
using nlohmann::json;

namespace qh {
namespace {

std::optional<std::string> ReadFile(const fs::path& p) {
    std::error_code ec;
    // Checked before reading, so an oversized file is not pulled into memory. If the size cannot
    // be found out, the attempt to open the file decides.
    if (auto size = fs::file_size(p, ec); !ec && size > Resources::kMaxTextBytes)
        return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A file named in a map: a resource path ("Tilesets/Village.png"), or a path relative to the map.
std::string FindFile(const std::string& name, const fs::path& baseDir) {
    // The first match wins: absolute path, resource path, resource path with .png added, file
    // relative to baseDir, and last the tail after a known folder name. A resource therefore hides
    // a file of the same name beside the map. For the tail, "../Build/Tilesets/Village.png"
    // becomes "Tilesets/Village.png".
    if (name.empty())
        return {};
    std::error_code ec;
    fs::path p(name);
    if (p.is_absolute() && fs::is_regular_file(p, ec))
        return p.string();
    if (auto r = Resources::Resolve(name))
        return *r;
    if (!p.has_extension())
        if (auto r = Resources::Resolve(name, {".png"}))
            return *r;
    fs::path rel = (baseDir / p).lexically_normal();
    if (fs::is_regular_file(rel, ec))
        return rel.string();
    // Maps saved next to a build's asset folder name it by a relative path; the tail is the resource.
    for (const char* root : {"Tilesets/", "Textures/", "Sprites/"})
        if (auto at = name.find(root); at != std::string::npos && at > 0)
            if (auto r = Resources::Resolve(name.substr(at)))
                return *r;
    // Empty means not found. For a tileset file the caller fails on it; for an image it logs an
    // error and carries on.
    return {};
}

// Holds the source name for messages and its folder for finding files. The readers return what
// they read, except Layer, which appends to a list because one group can yield several layers or
// none.
class Parser {
public:
    // _dir is computed from the member _source, as the parameter has been moved from by then.
    // Members are initialised in the order of their declaration, so _source must stay declared
    // before _dir.
    Parser(std::string source) : _source(std::move(source)), _dir(fs::path(_source).parent_path()) {}

    TiledMap Run(const std::string& text) {
        json doc = ParseJson(text, "");
        if (!doc.is_object())
            Fail("not a Tiled map");
        // A document without a type is accepted; one with any other type is refused.
        if (doc.contains("type") && doc["type"] != "map")
            Fail("not a Tiled map (type is not \"map\")");
        // The outermost guard for wrongly typed values. Tilesets, top-level layers and objects
        // have guards of their own inside it, so the innermost one names the part in the message.
        return At("the map", [&] { return Body(doc); });
    }

    TiledMap Body(const json& doc) const {
        std::string orientation = doc.value("orientation", std::string("orthogonal"));
        if (orientation != "orthogonal")
            Fail("only orthogonal maps are supported, this one is " + orientation);
        if (doc.value("infinite", false))
            Fail("infinite maps are not supported; save it as a fixed-size map");
        TiledMap map;
        map.source = _source;
        map.width = Int(doc, "width", "the map");
        map.height = Int(doc, "height", "the map");
        map.tileWidth = Int(doc, "tilewidth", "the map");
        map.tileHeight = Int(doc, "tileheight", "the map");
        if (map.tileWidth <= 0 || map.tileHeight <= 0)
            Fail("tile size must be positive");
        if (auto bg = doc.find("backgroundcolor"); bg != doc.end() && bg->is_string())
            map.background = Colour(*bg, "the map");
        map.properties = Props(doc, "the map");
        if (doc.contains("tilesets")) {
            if (!doc["tilesets"].is_array())
                Fail("\"tilesets\" is not a list");
            for (size_t i = 0; i < doc["tilesets"].size(); ++i)
                map.tilesets.push_back(
                    At("/tilesets/" + std::to_string(i), [&] { return Tileset(doc["tilesets"][i]); }));
        }
        // TilesetFor and MapTiles::TilesetIndex take the last tileset that starts at or below an
        // id, so they need ascending order. The order in the file is not relied on.
        std::sort(map.tilesets.begin(), map.tilesets.end(),
                  [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
        if (doc.contains("layers")) {
            if (!doc["layers"].is_array())
                Fail("\"layers\" is not a list");
            // Top-level layers start from neutral values: no offset, visible, opacity 1.
            for (size_t i = 0; i < doc["layers"].size(); ++i)
                At("/layers/" + std::to_string(i),
                   [&] { Layer(doc["layers"][i], 0, 0, true, 1, map.layers); });
        }
        return map;
    }

private:
    // Being noreturn lets the readers end in a catch block that calls Fail, without a return value
    // after it.
    [[noreturn]] void Fail(const std::string& what) const { throw MapError(_source, what); }

    json ParseJson(const std::string& text, const std::string& what) const {
        try {
            return BoundedJson::Parse(text);
        } catch (const BoundedJson::Error& e) {
            Fail(what + e.what());
        }
    }

    // Runs a reader of one part of the map; a value of the wrong JSON type becomes a message
    // naming that part instead of escaping as a bare library error.
    template <typename F> std::invoke_result_t<F> At(const std::string& where, F&& read) const {
        try {
            // Also works for readers that return nothing, such as the one for layers, since a void
            // expression may be returned from a void function.
            return read();
        } catch (const json::exception& e) {
            Fail(where + ": a value has the wrong type (" + e.what() + ")");
        }
    }

    int Int(const json& j, const char* key, const std::string& where,
            std::optional<int> fallback = {}) const {
        auto it = j.find(key);
        // A null counts as missing. Without a fallback the key is required, and where goes into
        // the message.
        if (it == j.end() || it->is_null()) {
            if (fallback)
                return *fallback;
            Fail(where + " has no \"" + key + "\"");
        }
        if (!it->is_number())
            Fail(where + ": \"" + key + "\" is not a number");
        // Sizes, counts and ids: no real map comes near a million, and the products of two of
        // them must stay far from overflowing.
        auto v = BoundedJson::Integer(*it, -kMaxInt, kMaxInt);
        if (!v)
            Fail(where + ": \"" + key + "\" is not a whole number between " + std::to_string(-kMaxInt) +
                 " and " + std::to_string(kMaxInt));
        return (int)*v;
    }

    float Float(const json& j, const char* key, float fallback = 0) const {
        auto it = j.find(key);
        // Missing and null both give the fallback, so leaving out an offset means 0, and Layer
        // passes 1 for opacity.
        if (it == j.end() || it->is_null())
            return fallback;
        auto v = BoundedJson::Number(*it, -1e7, 1e7);
        if (!v)
            Fail(std::string("\"") + key + "\" is not a number between -1e7 and 1e7");
        return (float)*v;
    }

    Color Colour(const json& j, const std::string& where) const {
        try {
            // Both a value that is not a string and text that is no colour end up in the catch
            // below, which adds where to the message.
            return MapProperties::ParseColor(j.get<std::string>());
        } catch (const std::exception& e) {
            Fail(where + ": " + e.what());
        }
    }

    MapProperties Props(const json& j, const std::string& where) const {
        auto it = j.find("properties");
        if (it == j.end())
            return {};
        try {
            return MapProperties::FromJson(*it, where);
        } catch (const std::exception& e) {
            // FromJson was given where, so its message is passed on without another prefix.
            Fail(e.what());
        }
    }

    TiledTileset Tileset(const json& j) const {
        if (!j.is_object())
            Fail("a tileset entry is not an object");
        int firstGid = Int(j, "firstgid", "a tileset");
        if (j.contains("source")) {
            // An external tileset file (.tsj / .json) next to the map or by resource path.
            if (!j["source"].is_string())
                Fail("a tileset's \"source\" is not a file name");
            std::string src = j["source"].get<std::string>();
            std::string file = FindFile(src, _dir);
            if (file.empty())
                Fail("tileset file '" + src + "' not found");
            auto text = ReadFile(file);
            json ext = ParseJson(text.value_or(""), "tileset file '" + src + "': ");
            // An image named in an external tileset is looked up from that tileset's folder, not
            // from the map's.
            TiledTileset ts = TilesetBody(ext, fs::path(file).parent_path(), "tileset '" + src + "'");
            // The first id comes from the map's entry, since maps sharing one tileset file can
            // number it differently. TilesetBody does not set it.
            ts.firstGid = firstGid;
            return ts;
        }
        TiledTileset ts = TilesetBody(j, _dir, "tileset '" + j.value("name", std::string()) + "'");
        ts.firstGid = firstGid;
        return ts;
    }

    TiledTileset TilesetBody(const json& j, const fs::path& dir, const std::string& where) const {
        TiledTileset ts;
        ts.name = j.value("name", std::string());
        ts.tileWidth = Int(j, "tilewidth", where);
        ts.tileHeight = Int(j, "tileheight", where);
        ts.tileCount = Int(j, "tilecount", where);
        ts.margin = Int(j, "margin", where, 0);
        ts.spacing = Int(j, "spacing", where, 0);
        ts.imageWidth = Int(j, "imagewidth", where, 0);
        ts.imageHeight = Int(j, "imageheight", where, 0);
        ts.columns = Int(j, "columns", where, 0);
        // Works out a missing column count from the picture. With width 256, margin 1, spacing 1
        // and 16-pixel tiles it is (256 - 2 + 1) / 17 = 15. One spacing is added because the last
        // tile in a row has none after it.
        if (ts.columns <= 0 && ts.tileWidth > 0 && ts.imageWidth > 0)
            ts.columns = (ts.imageWidth - 2 * ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing);
        ts.properties = Props(j, where);
        ts.image = j.value("image", std::string());
        // A missing picture does not stop the load: the tileset keeps its id range, types and
        // properties, and only its drawing is lost.
        if (ts.image.empty()) {
            Log::Warning("map '" + _source + "': " + where + " has no single image; its tiles are not drawn");
        } else {
            ts.imageFile = FindFile(ts.image, dir);
            if (ts.imageFile.empty())
                Log::Error("map '" + _source + "': " + where + ": image '" + ts.image +
                           "' not found; not drawn");
        }
        if (j.contains("tiles"))
            for (const auto& t : j["tiles"]) {
                // Ids here count from the start of the tileset, not from firstGid. Only tiles with
                // a type or properties get an entry, so a lookup must expect to find none.
                int id = Int(t, "id", where + " tile");
                std::string type = t.value("type", t.value("class", std::string()));
                if (!type.empty())
                    ts.tileTypes[id] = type;
                MapProperties props = Props(t, where + " tile " + std::to_string(id));
                if (!props.empty())
                    ts.tileProperties[id] = std::move(props);
            }
        return ts;
    }

    void Layer(const json& j, float ox, float oy, bool visible, float opacity,
               std::vector<TiledLayer>& out) const {
        if (!j.is_object())
            Fail("a layer is not an object");
        TiledLayer layer;
        layer.name = j.value("name", std::string());
        std::string where = "layer '" + layer.name + "'";
        layer.id = Int(j, "id", where, 0);
        // Values from the enclosing groups are combined with the layer's own. A hidden group hides
        // everything in it, opacity 0.5 inside a group of 0.5 gives 0.25, and offset 10 inside a
        // group at 32 gives 42.
        layer.visible = visible && j.value("visible", true);
        layer.opacity = opacity * Float(j, "opacity", 1);
        layer.offsetX = ox + Float(j, "offsetx");
        layer.offsetY = oy + Float(j, "offsety");
        layer.properties = Props(j, where);
        std::string type = j.value("type", std::string());
        // The group itself is not stored, so its name and properties are lost. Its children are
        // appended where it stood, which keeps the drawing order of the file.
        if (type == "group") {
            if (j.contains("layers"))
                for (const auto& child : j["layers"])
                    Layer(child, layer.offsetX, layer.offsetY, layer.visible, layer.opacity, out);
            return;
        }
        if (type == "tilelayer") {
            layer.kind = TiledLayer::Kind::Tiles;
            if (j.contains("chunks"))
                Fail(where + ": chunked (infinite) layers are not supported");
            std::string enc = j.value("encoding", std::string("csv"));
            if (enc != "csv")
                Fail(where + ": tile data is " + enc + "; save the map with CSV tile layers");
            layer.width = Int(j, "width", where);
            layer.height = Int(j, "height", where);
            // Has to come before the casts to size_t below, where a negative number would wrap to
            // a huge one.
            if (layer.width < 0 || layer.height < 0)
                Fail(where + ": negative size " + std::to_string(layer.width) + "x" + std::to_string(layer.height));
            if (!j.contains("data") || !j["data"].is_array())
                Fail(where + " has no tile data");
            // Guarantees one entry per cell, so row * width + column is a valid index for any cell
            // inside the layer. The factors are cast first because two sizes near the limit would
            // overflow an int.
            if (j["data"].size() != (size_t)layer.width * (size_t)layer.height)
                Fail(where + ": " + std::to_string(j["data"].size()) + " tiles for a " +
                     std::to_string(layer.width) + "x" + std::to_string(layer.height) + " layer");
            layer.data.reserve(j["data"].size());
            for (const auto& g : j["data"])
                layer.data.push_back(Gid(g, where));
        } else if (type == "objectgroup") {
            layer.kind = TiledLayer::Kind::Objects;
            if (j.contains("objects"))
                for (const auto& o : j["objects"])
                    layer.objects.push_back(At(where, [&] { return Object(o, where); }));
        } else if (type == "imagelayer") {
            // Only the fields common to all layers are kept; the picture of an image layer is not
            // read.
            layer.kind = TiledLayer::Kind::Image;
        } else {
            Fail(where + ": unknown layer type '" + type + "'");
        }
        out.push_back(std::move(layer));
    }

    // A tile id with Tiled's flip bits: any 32-bit unsigned number.
    uint32_t Gid(const json& g, const std::string& where) const {
        // Int cannot be used here: the flip bits sit at the top of the 32 bits, far above its
        // limit.
        auto v = BoundedJson::Integer(g, 0, UINT32_MAX);
        if (!v)
            Fail(where + ": a tile id is not a whole number between 0 and 4294967295");
        return (uint32_t)*v;
    }

    std::vector<Vec2> Points(const json& arr, const std::string& where) const {
        std::vector<Vec2> pts;
        if (!arr.is_array())
            Fail(where + ": points are not a list");
        for (const auto& p : arr) {
            // Checked here because Float would quietly turn a missing coordinate into 0.
            if (!p.is_object() || !p.contains("x") || !p.contains("y"))
                Fail(where + ": a point without x and y");
            pts.push_back({Float(p, "x"), Float(p, "y")});
        }
        return pts;
    }

    TiledObject Object(const json& j, const std::string& layerWhere) const {
        TiledObject o;
        // Read first, with the name, so that later messages can say which object is meant.
        o.id = Int(j, "id", layerWhere + " object", 0);
        o.name = j.value("name", std::string());
        std::string where =
            layerWhere + ", object " + std::to_string(o.id) + (o.name.empty() ? "" : " '" + o.name + "'");
        if (j.contains("template"))
            Fail(where + " uses a Tiled template file; detach it (the game's templates go by the "
                         "\"template\" property)");
        o.type = j.value("type", std::string());
        if (o.type.empty())
            o.type = j.value("class", std::string());
        o.x = Float(j, "x");
        o.y = Float(j, "y");
        o.width = Float(j, "width");
        o.height = Float(j, "height");
        o.rotation = Float(j, "rotation");
        o.visible = j.value("visible", true);
        o.properties = Props(j, where);
        // The first match decides the shape, and a gid beats the rest. The point and ellipse flags
        // count only when true. An object with none of these keeps the default shape.
        if (j.contains("gid")) {
            o.shape = TiledObject::Shape::Tile;
            o.tile = TileRef::Decode(Gid(j["gid"], where));
        } else if (j.value("point", false)) {
            o.shape = TiledObject::Shape::Point;
        } else if (j.value("ellipse", false)) {
            o.shape = TiledObject::Shape::Ellipse;
        } else if (j.contains("polygon")) {
            o.shape = TiledObject::Shape::Polygon;
            o.points = Points(j["polygon"], where);
            if (o.points.size() < 3)
                Fail(where + ": a polygon needs three points");
        } else if (j.contains("polyline")) {
            o.shape = TiledObject::Shape::Polyline;
            o.points = Points(j["polyline"], where);
            if (o.points.size() < 2)
                Fail(where + ": a polyline needs two points");
        }
        return o;
    }

    // This is 1048576. A product of two such values reaches 2 to the 40th, so it needs a 64-bit
    // type.
    static constexpr int64_t kMaxInt = 1 << 20;
    std::string _source;
    fs::path _dir;
};

} // namespace

// source need not name a real file: it appears in messages, and its folder is the base for
// relative file names.
TiledMap TiledMap::Parse(const std::string& text, const std::string& source) {
    return Parser(source).Run(text);
}

TiledMap TiledMap::Load(const std::string& file) {
    auto text = ReadFile(file);
    // Covers a file that cannot be opened as well as one above the size limit.
    if (!text)
        throw MapError(file, "cannot be read");
    return Parse(*text, file);
}

const TiledTileset* TiledMap::TilesetFor(uint32_t gid) const {
    // With its flip bits left in, a flipped tile's id would lie beyond the range of its tileset.
    // Id 0 marks an empty cell.
    gid &= ~TileRef::kFlagMask;
    if (gid == 0)
        return nullptr;
    const TiledTileset* found = nullptr;
    for (const auto& ts : tilesets)
        if ((uint32_t)ts.firstGid <= gid)
            found = &ts;
    // Holds turns down ids past the end of the tileset found. The pointer leads into tilesets, so
    // it is valid only while that vector is unchanged.
    return found && found->Holds(gid) ? found : nullptr;
}

// When names repeat, the first layer wins. A group's name finds nothing by itself, since groups
// are not stored.
const TiledLayer* TiledMap::FindLayer(const std::string& name) const {
    for (const auto& l : layers)
        if (l.name == name)
            return &l;
    return nullptr;
}

} // namespace qh
