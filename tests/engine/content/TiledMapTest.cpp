/*
 * Loads a Tiled map from disk, and parses small ones from inline JSON, to check what comes out of
 * them. The first fixture loads the same map afresh for each of its tests, which then reach
 * objects through a layer name and an object name and compare typed values, shapes and tile
 * references. The second half is a table of malformed maps run through one parameterised test,
 * which expects a MapError whose text holds both the map's name and the fault.
 */
#include "ContentTestSupport.h"

#include "engine/content/MapError.h"
#include "engine/content/TiledMap.h"

namespace qh::content_testing {
namespace {

class TiledMapFile : public ContentFixture {
protected:
    void SetUp() override {
        // This override hides the base version, so the base set-up has to be called by hand. If
        // the load after it throws, GoogleTest fails the test without running its body.
        ContentFixture::SetUp();
        map = TiledMap::Load(std::string(QH_CONTENT_DIR) + "/scenes/TestPlace.tmj");
    }
    TiledMap map;
    // Returns the first object of that name in the layer, as a reference into map, so it is good
    // only while map is left alone. The layer has to exist, because FindLayer answers null for an
    // unknown name. A missing object throws, which fails the test with the name in the message.
    const TiledObject& Object(const std::string& layer, const std::string& name) {
        for (const auto& o : map.FindLayer(layer)->objects)
            if (o.name == name)
                return o;
        throw std::runtime_error("no " + name);
    }
};

TEST_F(TiledMapFile, ReadsPropertiesOfEveryType) {
    const MapProperties& p = Object("Characters", "Chief").properties;
    EXPECT_EQ(p.GetString("greeting"), "こんにちは");
    EXPECT_EQ(p.Find("greeting")->type(), PropertyValue::Type::String);
    EXPECT_EQ(p.GetInt("steps"), 3);
    EXPECT_EQ(p.Find("steps")->type(), PropertyValue::Type::Int);
    // Tiled writes a whole float as 75, not 75.0.
    EXPECT_EQ(p.Find("speed")->type(), PropertyValue::Type::Float);
    EXPECT_FLOAT_EQ(p.GetFloat("speed"), 75.f);
    EXPECT_FLOAT_EQ(p.GetFloat("ratio"), 0.25f);
    EXPECT_TRUE(p.GetBool("shy"));
    // The text puts alpha before red: in #80ff0000, 80 is alpha 128, or about 0.502, ff is red 1
    // and the next 00 is green 0.
    Color tint = p.GetColor("tint");
    EXPECT_FLOAT_EQ(tint.r, 1.f);
    EXPECT_FLOAT_EQ(tint.g, 0.f);
    EXPECT_NEAR(tint.a, 128 / 255.f, 1e-6);
    // Decoding the colour does not replace the text it came from.
    EXPECT_EQ(p.Find("tint")->AsString(), "#80ff0000");
    EXPECT_EQ(p.Find("portrait")->type(), PropertyValue::Type::File);
    EXPECT_EQ(p.GetString("portrait"), "../faces/chief.png");
    EXPECT_EQ(p.Find("friend")->type(), PropertyValue::Type::Object);
    // A reference to another object is held as that object's id, so the integer getter reads it.
    EXPECT_EQ(p.GetInt("friend"), 2);
    EXPECT_EQ(p.Find("mood")->customType(), "Mood");
    // A property with members holds a nested property set, read with the same getters as the outer
    // one.
    const MapProperties& walk = p.Find("walk")->members();
    EXPECT_EQ(walk.GetInt("speed"), 50);
    EXPECT_TRUE(walk.GetBool("loop"));
    EXPECT_EQ(walk.GetString("route"), "north");
    // Missing names give the fallback.
    EXPECT_EQ(p.GetInt("nothing", -1), -1);
    // The names are not sorted: "friend" would otherwise come before "greeting".
    EXPECT_EQ(p.Names().front(), "greeting");
}

TEST_F(TiledMapFile, ReadsShapesLayersAndTilesets) {
    EXPECT_EQ(map.width, 10);
    EXPECT_EQ(map.tileWidth, 16);
    // ASSERT stops the test here, as the next line dereferences the optional.
    ASSERT_TRUE(map.background.has_value());
    EXPECT_NEAR(map.background->b, 0x40 / 255.f, 1e-6);
    // Also guards the index 0 used below.
    ASSERT_EQ(map.tilesets.size(), 1u);
    EXPECT_FALSE(map.tilesets[0].imageFile.empty()); // found on the resource path
    EXPECT_EQ(map.tilesets[0].tileTypes.at(3), "Flower");
    EXPECT_TRUE(map.tilesets[0].tileProperties.at(3).GetBool("blooms"));
    EXPECT_EQ(Object("Collision", "Rock").shape, TiledObject::Shape::Polygon);
    EXPECT_EQ(Object("Collision", "Rock").points.size(), 6u);
    EXPECT_EQ(Object("Collision", "Fence").shape, TiledObject::Shape::Polyline);
    EXPECT_EQ(Object("Events", "Pond").shape, TiledObject::Shape::Ellipse);
    EXPECT_EQ(Object("Characters", "Chief").shape, TiledObject::Shape::Point);
    EXPECT_EQ(Object("Events", "Sign").type, "SearchEvent");
    // The group's offset is added to its children's.
    const TiledLayer* fx = map.FindLayer("Effects");
    ASSERT_NE(fx, nullptr);
    EXPECT_FLOAT_EQ(fx->offsetX, 12);
    EXPECT_FLOAT_EQ(fx->offsetY, -4);
    // A name that is no layer gives null, not an exception.
    EXPECT_EQ(map.FindLayer("Fx"), nullptr);
}

// Tiled stores the flips in the top bits of a 32-bit id: 0x80000000 horizontal, 0x40000000
// vertical, 0x20000000 diagonal. Tile 2 flipped horizontally is 0x80000002, and tile 3 with the
// vertical and diagonal flags is 0x60000003.
TEST_F(TiledMapFile, MasksTheFlipBitsOfTileIds) {
    const TiledLayer* ground = map.FindLayer("Ground");
    TileRef flipped = ground->TileAt(0, 0);
    EXPECT_EQ(flipped.gid, 2u);
    EXPECT_TRUE(flipped.flipH);
    EXPECT_FALSE(flipped.flipV);
    TileRef turned = ground->TileAt(2, 0);
    EXPECT_EQ(turned.gid, 3u);
    EXPECT_TRUE(turned.flipV);
    EXPECT_TRUE(turned.flipD);
    EXPECT_FALSE(turned.flipH);
    EXPECT_EQ(ground->TileAt(1, 0).gid, 2u);
    // Columns run from 0 to 9. Without a range check, column 10 of row 0 would land on index 10,
    // the first cell of row 1.
    EXPECT_TRUE(ground->TileAt(10, 0).empty());
    // The raw id with its flag bits still finds its tileset.
    EXPECT_EQ(map.TilesetFor(ground->data[0]), &map.tilesets[0]);
    // An id past the tileset's range gives null, not the nearest tileset.
    EXPECT_EQ(map.TilesetFor(5), nullptr);
    const TiledObject& barrel = Object("Objects", "Barrel");
    EXPECT_EQ(barrel.shape, TiledObject::Shape::Tile);
    EXPECT_EQ(barrel.tile.gid, 4u);
    EXPECT_TRUE(barrel.tile.flipH);
    // 0x10000000 is a fourth flag, which Tiled uses on hexagonal maps. It has to be masked too, or
    // the id would be 268435457 instead of 1.
    EXPECT_EQ(TileRef::Decode(0x10000001u).gid, 1u);
}

struct BadMap {
    const char* label;
    std::string json;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadMap's namespace. A
// failure then shows the label instead of a dump of the struct.
void PrintTo(const BadMap& c, std::ostream* os) {
    *os << c.label;
}

// The extra text goes straight before "layers", so it must be empty or end with a comma. The
// header is valid for a 2x2 map, which leaves the inserted part as the one fault.
std::string MapWith(const std::string& extra, const std::string& layers = "[]") {
    return R"({"type":"map","orientation":"orthogonal","width":2,"height":2,"tilewidth":16,"tileheight":16,)" +
           extra + R"("layers":)" + layers + "}";
}

class BrokenMaps : public ::testing::TestWithParam<BadMap> {};

TEST_P(BrokenMaps, FailWithAMessageNamingTheMapAndTheFault) {
    const BadMap& c = GetParam();
    try {
        TiledMap::Parse(c.json, "scenes/Broken.tmj");
        // Without this a bad map that parsed would pass unnoticed. An exception of another type is
        // not caught below and fails the test as well.
        FAIL() << "parsed";
    } catch (const MapError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("scenes/Broken.tmj"), std::string::npos) << what;
        EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
}

// Rows whose fault lies in the header spell out their own JSON, since MapWith writes a good one.
// ShortData gives 3 values where 2 x 2 needs 4. The labels become test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenMaps,
    ::testing::Values(
        BadMap{"NotJson", "{\"type\":", "not valid JSON"},
        BadMap{"Isometric", R"({"type":"map","orientation":"isometric","width":1,"height":1})", "orthogonal"},
        BadMap{"Infinite", MapWith(R"("infinite":true,)"), "infinite"},
        BadMap{"NoTileSize",
               R"({"type":"map","orientation":"orthogonal","width":2,"height":2,"tilewidth":16,"layers":[]})",
               "tileheight"},
        BadMap{
            "Base64",
            MapWith(
                "",
                R"([{"name":"G","type":"tilelayer","width":2,"height":2,"encoding":"base64","data":"AAAA"}])"),
            "CSV"},
        BadMap{"ShortData",
               MapWith("", R"([{"name":"G","type":"tilelayer","width":2,"height":2,"data":[1,2,3]}])"),
               "3 tiles for a 2x2 layer"},
        BadMap{"UnknownLayer", MapWith("", R"([{"name":"G","type":"hexlayer"}])"), "unknown layer type"},
        BadMap{
            "TwoPointPolygon",
            MapWith(
                "",
                R"([{"name":"Collision","type":"objectgroup","objects":[{"id":4,"name":"Rock","x":0,"y":0,"polygon":[{"x":0,"y":0},{"x":1,"y":1}]}]}])"),
            "object 4 'Rock': a polygon needs three points"},
        BadMap{
            "IntPropertyWithText",
            MapWith(
                "",
                R"([{"name":"Events","type":"objectgroup","objects":[{"id":7,"name":"Door","x":0,"y":0,"properties":[{"name":"targetScene","type":"int","value":"Village"}]}]}])"),
            "property 'targetScene': the value is not a number"},
        BadMap{"BadColour", MapWith(R"("properties":[{"name":"tint","type":"color","value":"red"}],)"),
               "not a colour"},
        BadMap{"UnknownPropertyType", MapWith(R"("properties":[{"name":"x","type":"vector","value":1}],)"),
               "unknown property type 'vector'"},
        BadMap{
            "TiledTemplateFile",
            MapWith(
                "",
                R"([{"name":"Objects","type":"objectgroup","objects":[{"id":1,"template":"a.tx","x":0,"y":0}]}])"),
            "Tiled template file"}),
    [](const auto& info) { return std::string(info.param.label); });

// An unreadable path raises the same type as a bad map, so one catch covers both.
TEST(MapFiles, AMissingFileIsAMapError) {
    EXPECT_THROW(TiledMap::Load("/nonexistent/Nowhere.tmj"), MapError);
}

} // namespace
} // namespace qh::content_testing
