/*
 * Builds four tilesets and writes each as a sheet image plus a JSON description. A set is a
 * function returning an ordered list of TileDefs, whose paint callbacks run later in WriteTileset.
 * There a tile is painted on its own 16x16 image, outlined if it is an overlay, copied into an
 * 8-column grid and described under the same index. The position in the list is therefore the tile
 * id: inserting, removing or reordering entries shifts the ids after them and changes which tile
 * an existing map shows, so new entries belong at the end.
 */
#include <functional>
#include <string>
#include <vector>

#include "tools/genart/Draw.h"
#include "tools/genart/Generators.h"
#include "tools/genart/Tiles.h"

namespace genart {
namespace {

namespace t = tiles;

// Recipe for one tile. Floor, Wall and Thing fill it by position, so a change of fields must be
// followed there; solid and overlay are both bool, and swapping them would still compile.
struct TileDef {
    std::string name;
    bool solid;
    bool overlay; // drawn on a transparent tile with an outline, for a layer above the ground
    // Called with just the image, so it must hold whatever else the painter needs. Painters that
    // take more, such as Water with its seed, are wrapped in a lambda; the others are passed
    // directly.
    std::function<void(Image&)> paint;
};

// Not solid and no overlay: the painter gets the new tile and has to fill all of it, as nothing is
// put beneath it here.
TileDef Floor(std::string name, std::function<void(Image&)> p) {
    return {std::move(name), false, false, std::move(p)};
}
TileDef Wall(std::string name, std::function<void(Image&)> p) {
    return {std::move(name), true, false, std::move(p)};
}
// An overlay in each case; solid is left to the caller because some things, such as flowers and
// tall_grass, are not solid.
TileDef Thing(std::string name, bool solid, std::function<void(Image&)> p) {
    return {std::move(name), solid, true, std::move(p)};
}

// The outline follows the finished shape, so it has to come after painting. Tiles that are filled
// to the edges skip this step.
void Outlined(Image& img, const std::function<void(Image&)>& p) {
    p(img);
    AddOutline(img);
}

// Holds 56 tiles, so 7 full rows. Variants such as grass and grass_2 differ only in the seed.
// Where one lambda calls two painters, as in grass_flowers, the comma runs them left to right, so
// the ground has to come first.
std::vector<TileDef> Village() {
    return {
        Floor("grass", [](Image& i) { t::Grass(i, 1); }),
        Floor("grass_2", [](Image& i) { t::Grass(i, 2); }),
        Floor("grass_flowers", [](Image& i) { t::Grass(i, 3), t::Flowers(i, 3); }),
        Floor("path", [](Image& i) { t::Path(i, 4); }),
        Floor("path_2", [](Image& i) { t::Path(i, 5); }),
        Floor("sand", [](Image& i) { t::Sand(i, 6); }),
        Floor("pavement", t::Pavement),
        Floor("bridge_h", [](Image& i) { t::Water(i, 7), t::Bridge(i, true); }),
        Wall("water", [](Image& i) { t::Water(i, 8); }),
        Wall("water_shore_top", [](Image& i) { t::Shore(i, 0, t::Grass, 9); }),
        Wall("water_shore_bottom", [](Image& i) { t::Shore(i, 1, t::Grass, 10); }),
        Wall("water_shore_left", [](Image& i) { t::Shore(i, 2, t::Grass, 11); }),
        Wall("water_shore_right", [](Image& i) { t::Shore(i, 3, t::Grass, 12); }),
        Floor("bridge_v", [](Image& i) { t::Water(i, 13), t::Bridge(i, false); }),
        Floor("field_soil", t::FieldSoil),
        Floor("field_crop", t::FieldCrop),
        Wall("wall_top", t::StoneWallTop),
        Wall("wall_face", [](Image& i) { t::StoneWallFace(i, pal::Stone); }),
        Wall("house_wall", t::HouseWall),
        Wall("house_window", t::HouseWindow),
        Floor("house_doorway", t::Doorway),
        Wall("church_wall", [](Image& i) { t::StoneWallFace(i, pal::Stone); }),
        Wall("church_window", t::ChurchWindow),
        Thing("church_cross", true, t::Cross),
        Wall("roof_red", [](Image& i) { t::Roof(i, pal::RoofRed, 0); }),
        Wall("roof_red_ridge", [](Image& i) { t::Roof(i, pal::RoofRed, 1); }),
        Wall("roof_red_eave", [](Image& i) { t::Roof(i, pal::RoofRed, 2); }),
        Wall("roof_blue", [](Image& i) { t::Roof(i, pal::RoofBlue, 0); }),
        Wall("roof_blue_ridge", [](Image& i) { t::Roof(i, pal::RoofBlue, 1); }),
        Wall("roof_blue_eave", [](Image& i) { t::Roof(i, pal::RoofBlue, 2); }),
        Wall("roof_green", [](Image& i) { t::Roof(i, pal::RoofGreen, 0); }),
        Wall("roof_green_eave", [](Image& i) { t::Roof(i, pal::RoofGreen, 2); }),
        Thing("tree", true, [](Image& i) { t::TreeCanopy(i, pal::Leaf, -1); }),
        Thing("tree_big_tl", true, [](Image& i) { t::TreeCanopy(i, pal::Leaf, 0); }),
        Thing("tree_big_tr", true, [](Image& i) { t::TreeCanopy(i, pal::Leaf, 1); }),
        Thing("tree_big_bl", true, [](Image& i) { t::TreeCanopy(i, pal::Leaf, 2); }),
        Thing("tree_big_br", true, [](Image& i) { t::TreeCanopy(i, pal::Leaf, 3); }),
        Thing("apple_tree", true, t::AppleTree),
        Thing("bush", true, [](Image& i) { t::Bush(i, pal::Leaf); }),
        Thing("rock", true, [](Image& i) { t::Rock(i, pal::Stone); }),
        Thing("fence_h", true, [](Image& i) { t::Fence(i, true); }),
        Thing("fence_v", true, [](Image& i) { t::Fence(i, false); }),
        Thing("sign_small", true, [](Image& i) { t::Sign(i, false); }),
        Thing("sign_board", true, [](Image& i) { t::Sign(i, true); }),
        Thing("well", true, t::Well),
        Thing("post", true, [](Image& i) { t::Post(i, false); }),
        Thing("post_broken", true, [](Image& i) { t::Post(i, true); }),
        Thing("barrel", true, [](Image& i) { t::Barrel(i, false); }),
        Thing("barrel_broken", true, [](Image& i) { t::Barrel(i, true); }),
        Thing("crate", true, [](Image& i) { t::Crate(i, false); }),
        Thing("crate_broken", true, [](Image& i) { t::Crate(i, true); }),
        Thing("pot", true, t::Pot),
        Thing("lamp", true, t::Lamp),
        Thing("flowers", false, [](Image& i) { t::Flowers(i, 14); }),
        Thing("tall_grass", false, [](Image& i) { t::TallGrass(i, pal::Grass); }),
        Thing("log", true, t::Log),
    };
}

// Furniture larger than a tile comes in pairs such as bed_head and bed_foot, painted to meet at
// the shared edge, so a map places the first directly above the second. Names such as pot and
// barrel may repeat those of other sets, as each set has its own name index.
std::vector<TileDef> House() {
    return {
        Floor("floor_wood", [](Image& i) { t::WoodFloor(i, pal::Wood); }),
        Floor("floor_wood_dark", [](Image& i) { t::WoodFloor(i, pal::DarkWood); }),
        Floor("floor_stone", [](Image& i) { t::StoneFloor(i, pal::Stone, 1); }),
        Floor("carpet_red", [](Image& i) { t::Carpet(i, pal::Red); }),
        Floor("carpet_blue", [](Image& i) { t::Carpet(i, pal::Blue); }),
        Floor("doormat",
              [](Image& i) { t::WoodFloor(i, pal::Wood), FillRect(i, 2, 4, 12, 8, pal::Olive.base); }),
        Floor("stairs_up", [](Image& i) { t::Stairs(i, true); }),
        Floor("stairs_down", [](Image& i) { t::Stairs(i, false); }),
        Wall("wall_top", t::InteriorWallTop),
        Wall("wall_face", [](Image& i) { t::Wallpaper(i, pal::Plaster, 0); }),
        Wall("wall_window", [](Image& i) { t::Wallpaper(i, pal::Plaster, 1); }),
        Wall("wall_picture", [](Image& i) { t::Wallpaper(i, pal::Plaster, 2); }),
        Wall("wall_memo", [](Image& i) { t::Wallpaper(i, pal::Plaster, 3); }),
        Wall("wall_face_purple", [](Image& i) { t::Wallpaper(i, pal::Purple, 0); }),
        Wall("wall_stone", [](Image& i) { t::StoneWallFace(i, pal::Stone); }),
        Wall("fireplace", t::Fireplace),
        Thing("bed_head", true, [](Image& i) { t::Bed(i, true); }),
        Thing("bed_foot", true, [](Image& i) { t::Bed(i, false); }),
        Thing("table", true, t::Table),
        Thing("chair", true, t::Chair),
        Thing("bookshelf_top", true, [](Image& i) { t::Shelf(i, true, 0); }),
        Thing("bookshelf_bottom", true, [](Image& i) { t::Shelf(i, false, 0); }),
        Thing("potion_shelf_top", true, [](Image& i) { t::Shelf(i, true, 1); }),
        Thing("potion_shelf_bottom", true, [](Image& i) { t::Shelf(i, false, 1); }),
        Thing("dish_shelf_top", true, [](Image& i) { t::Shelf(i, true, 2); }),
        Thing("dish_shelf_bottom", true, [](Image& i) { t::Shelf(i, false, 2); }),
        Thing("drawer", true, t::Drawer),
        Thing("wardrobe_top", true, [](Image& i) { t::Wardrobe(i, true); }),
        Thing("wardrobe_bottom", true, [](Image& i) { t::Wardrobe(i, false); }),
        Thing("pot", true, t::Pot),
        Thing("barrel", true, [](Image& i) { t::Barrel(i, false); }),
        Thing("crate", true, [](Image& i) { t::Crate(i, false); }),
        Thing("counter", true, t::Counter),
        Thing("firewood", true, t::Firewood),
        Thing("telescope", true, t::Telescope),
        Thing("book_on_desk", true, t::BookOnDesk),
        Thing("food_plate", true, t::FoodPlate),
        Thing("plant", true, t::PlantPot),
        Thing("crate_broken", true, [](Image& i) { t::Crate(i, true); }),
        Thing("barrel_broken", true, [](Image& i) { t::Barrel(i, true); }),
    };
}

// Recolours shared painters through the ramp: rock here is t::Rock with CaveRock, where Village
// passes Stone. floor_switch_up and floor_switch_down are the two states of one switch.
std::vector<TileDef> Cave() {
    return {
        Floor("cave_floor", [](Image& i) { t::StoneFloor(i, pal::CaveRock, 1); }),
        Floor("cave_floor_2", [](Image& i) { t::Ground(i, pal::CaveRock, 2, 0.25f); }),
        Floor("cave_dirt", [](Image& i) { t::Ground(i, pal::Soil, 3, 0.25f); }),
        Floor("cave_rug", [](Image& i) { t::Carpet(i, pal::Orange); }),
        Wall("cave_wall_top",
             [](Image& i) {
                 // A ramp one step darker than CaveRock: its base serves as hi, its lo as base,
                 // and Outline as lo. Ground then gives a speckled top that is darker than the
                 // wall face.
                 t::Ground(i, {pal::CaveRock.base, pal::CaveRock.lo, pal::Outline}, 4);
             }),
        Wall("cave_wall_face", [](Image& i) { t::StoneWallFace(i, pal::CaveRock); }),
        Wall("cave_dark", t::Void),
        Wall("cave_water", [](Image& i) { t::Water(i, 5); }),
        Floor("floor_switch_up", [](Image& i) { t::FloorSwitchTile(i, false); }),
        Floor("floor_switch_down", [](Image& i) { t::FloorSwitchTile(i, true); }),
        Thing("stalagmite", true, t::Stalagmite),
        Thing("rock", true, [](Image& i) { t::Rock(i, pal::CaveRock); }),
        Thing("torch", true, t::Torch),
        Thing("barrel", true, [](Image& i) { t::Barrel(i, false); }),
        Thing("crate", true, [](Image& i) { t::Crate(i, false); }),
        Thing("pot", true, t::Pot),
        Thing("mushrooms", false, [](Image& i) { t::MushroomDecor(i, pal::Teal, 6); }),
        Floor("cave_entrance",
              [](Image& i) {
                  // Lays pale yellow at alpha 60 of 255, about 24 percent, over the dirt. This
                  // counts on FillRect blending by alpha; a plain overwrite would lose the dirt.
                  t::Ground(i, pal::Dirt, 7), FillRect(i, 0, 0, 16, 16, pal::Yellow.hi.WithAlpha(60));
              }),
    };
}

// dense_trees and tree use the same canopy, but the first is painted over grass as a complete tile
// without an outline, and the second stands alone as an outlined overlay. The shore tiles pass
// ForestGrass as their land, where Village passes Grass.
std::vector<TileDef> Forest() {
    return {
        Floor("forest_grass", [](Image& i) { t::ForestGrass(i, 1); }),
        Floor("forest_grass_2", [](Image& i) { t::ForestGrass(i, 2); }),
        Floor("forest_path", [](Image& i) { t::Path(i, 3); }),
        Floor("forest_flowers", [](Image& i) { t::ForestGrass(i, 4), t::Flowers(i, 4); }),
        Wall("pond", [](Image& i) { t::Water(i, 5); }),
        Wall("pond_shore_top", [](Image& i) { t::Shore(i, 0, t::ForestGrass, 6); }),
        Wall("pond_shore_bottom", [](Image& i) { t::Shore(i, 1, t::ForestGrass, 7); }),
        Wall("pond_shore_left", [](Image& i) { t::Shore(i, 2, t::ForestGrass, 8); }),
        Wall("pond_shore_right", [](Image& i) { t::Shore(i, 3, t::ForestGrass, 9); }),
        Wall("dense_trees", [](Image& i) { t::ForestGrass(i, 10), t::TreeCanopy(i, pal::DarkLeaf, -1); }),
        Thing("tree", true, [](Image& i) { t::TreeCanopy(i, pal::DarkLeaf, -1); }),
        Thing("tree_big_tl", true, [](Image& i) { t::TreeCanopy(i, pal::DarkLeaf, 0); }),
        Thing("tree_big_tr", true, [](Image& i) { t::TreeCanopy(i, pal::DarkLeaf, 1); }),
        Thing("tree_big_bl", true, [](Image& i) { t::TreeCanopy(i, pal::DarkLeaf, 2); }),
        Thing("tree_big_br", true, [](Image& i) { t::TreeCanopy(i, pal::DarkLeaf, 3); }),
        Thing("tree_trunk", true, t::TreeTrunk),
        Thing("bush", true, [](Image& i) { t::Bush(i, pal::DarkLeaf); }),
        Thing("rock", true, [](Image& i) { t::Rock(i, pal::Stone); }),
        Thing("log", true, t::Log),
        Thing("stump", true, t::Stump),
        Thing("mushrooms_red", false, [](Image& i) { t::MushroomDecor(i, pal::Red, 11); }),
        Thing("mushrooms_brown", false, [](Image& i) { t::MushroomDecor(i, pal::Brown, 12); }),
        Thing("tall_grass", false, [](Image& i) { t::TallGrass(i, pal::ForestGrass); }),
        Thing("sign_board", true, [](Image& i) { t::Sign(i, true); }),
        Thing("flowers", false, [](Image& i) { t::Flowers(i, 13); }),
    };
}

// Turns one set into a PNG and a JSON file in Tilesets. Tile names must be unique within a set, as
// a later one would replace the earlier in tileNames.
void WriteTileset(AssetOutput& out, const std::string& name, const std::vector<TileDef>& defs) {
    constexpr int kColumns = 8, kTile = 16;
    // Rounds up: the 18 cave tiles need (18 + 7) / 8 = 3 rows, and the last 6 cells stay blank.
    int rows = (static_cast<int>(defs.size()) + kColumns - 1) / kColumns;
    Image sheet(kColumns * kTile, rows * kTile);
    // Made an array, and names an object, explicitly: an untouched json value is null, and an
    // empty set would be written that way.
    nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
    nlohmann::ordered_json names = nlohmann::ordered_json::object();
    for (size_t i = 0; i < defs.size(); ++i) {
        // A separate image per tile keeps outlines and shapes that run past the edge out of the
        // neighbouring cells.
        Image tile(kTile, kTile);
        if (defs[i].overlay)
            Outlined(tile, defs[i].paint);
        else
            defs[i].paint(tile);
        // Index 10, for example, goes to column 10 % 8 = 2 and row 10 / 8 = 1, at pixel (32, 16).
        // The id below uses the same index, which ties the picture to its data.
        sheet.Blit(tile, static_cast<int>(i % kColumns) * kTile, static_cast<int>(i / kColumns) * kTile);
        // The braces decide the JSON shape: a list of pairs that start with a string becomes an
        // object, and the list of three such objects becomes an array, as Tiled expects for
        // properties.
        tiles.push_back({{"id", i},
                         {"type", defs[i].name},
                         {"properties",
                          {{{"name", "name"}, {"type", "string"}, {"value", defs[i].name}},
                           {{"name", "solid"}, {"type", "bool"}, {"value", defs[i].solid}},
                           {{"name", "overlay"}, {"type", "bool"}, {"value", defs[i].overlay}}}}});
        names[defs[i].name] = i;
    }
    // A Tiled tileset document, so maps can reference it as an external tileset; "tileNames"
    // is ours, for looking a tile up by name.
    nlohmann::ordered_json doc;
    doc["type"] = "tileset";
    doc["name"] = name;
    // Just the file name, because the image is written next to the JSON.
    doc["image"] = name + ".png";
    doc["imagewidth"] = sheet.Width();
    doc["imageheight"] = sheet.Height();
    doc["tilewidth"] = kTile;
    doc["tileheight"] = kTile;
    doc["columns"] = kColumns;
    // Counts tiles, not cells, so blank cells in the last row are left out.
    doc["tilecount"] = defs.size();
    // Margin and spacing must match the packing above, where cells touch with no gap.
    doc["margin"] = 0;
    doc["spacing"] = 0;
    doc["tileNames"] = names;
    doc["tiles"] = tiles;
    out.Png("Tilesets/" + name + ".png", sheet);
    out.Json("Tilesets/" + name + ".json", doc);
}

} // namespace

// The string given for a set becomes both its file name and the tileset's own name, so changing it
// breaks maps that refer to the file.
void WriteTilesets(AssetOutput& out) {
    WriteTileset(out, "Village", Village());
    WriteTileset(out, "House", House());
    WriteTileset(out, "Cave", Cave());
    WriteTileset(out, "Forest", Forest());
}

} // namespace genart
