// Checks the generated placeholder art against the format the sprite loader reads: every sheet's
// picture matches its metadata, every character has the eight states, and the looks that the
// player must tell apart really differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Reads the art files under the folder that QH_ASSET_DIR names at build time and checks them
// without starting the game. LoadSheet joins a JSON description to the picture it points to, and
// the tests then find frames by index through Sheet and compare pixels through Picture. The
// loaders report no errors themselves: a bad JSON file comes back as a discarded value and a
// picture that cannot be opened as one of zero size. Tests therefore assert on those results
// before they index into them. The tests share no changing state, so they can run in any order.
const fs::path kRoot = QH_ASSET_DIR;

// Pixels are stored row by row from the top, four bytes each. Neither accessor checks its
// coordinates, so callers must stay inside w and h; an empty picture has no valid coordinate.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    // The alpha byte is the fourth of its pixel: in a picture 32 wide, (5, 2) is at (2 * 32 + 5) *
    // 4 + 3 = 279.
    unsigned char Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
    uint32_t Pixel(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        // Fully transparent pixels all count as 0, so colour left behind under zero alpha never
        // makes two pictures differ.
        return p[3] == 0 ? 0 : (p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
    }
};

Picture LoadPng(const fs::path& path) {
    Picture pic;
    int n = 0;
    // The final 4 makes stb expand every picture to RGBA, which the four-byte indexing in Picture
    // relies on; n receives the file's own channel count and is not used.
    unsigned char* data = stbi_load(path.c_str(), &pic.w, &pic.h, &n, 4);
    if (data) {
        pic.rgba.assign(data, data + static_cast<size_t>(pic.w) * pic.h * 4);
        // The buffer belongs to stb, so it is released only after its bytes have been copied.
        stbi_image_free(data);
    }
    return pic;
}

json LoadJson(const fs::path& path) {
    std::ifstream in(path);
    // The false turns off parse exceptions: a missing or malformed file gives a discarded value,
    // to be tested with is_discarded() before any key is read.
    return json::parse(in, nullptr, false);
}

// One sprite sheet and the frames its metadata describes.
struct Sheet {
    std::string name;
    json meta;
    Picture pic;

    // The metadata is read through a const lookup here, which needs the key to be present; it does
    // not insert a missing one.
    int Fw() const { return meta["frameWidth"]; }
    int Fh() const { return meta["frameHeight"]; }
    // Frames are numbered from 0, left to right and then down. With 4 columns of 16 by 24 frames,
    // frame 6 starts at x = 2 * 16 = 32 and y = 1 * 24 = 24.
    int FrameX(int i) const { return (i % meta["columns"].get<int>()) * Fw(); }
    int FrameY(int i) const { return (i / meta["columns"].get<int>()) * Fh(); }
    std::vector<int> Frames(const std::string& state) const { return meta["states"][state]["frames"]; }
    // Any alpha above zero counts as drawn, however faint, and the first such pixel ends the scan.
    bool FrameEmpty(int i) const {
        for (int y = 0; y < Fh(); ++y)
            for (int x = 0; x < Fw(); ++x)
                if (pic.Alpha(FrameX(i) + x, FrameY(i) + y))
                    return false;
        return true;
    }
    // Scans upwards from the bottom, so the first hit is the answer. The row is counted from the
    // top of the frame, not of the sheet, which makes it comparable with the pivot's y; an empty
    // frame gives -1.
    int LowestOpaqueRow(int i) const {
        for (int y = Fh() - 1; y >= 0; --y)
            for (int x = 0; x < Fw(); ++x)
                if (pic.Alpha(FrameX(i) + x, FrameY(i) + y))
                    return y;
        return -1;
    }
    // Counts the positions whose pixels differ, with both frames aligned at their top left corner.
    // Where the frame sizes differ, only the area common to both is compared and the surplus adds
    // nothing.
    int Difference(int i, const Sheet& other, int j) const {
        int diff = 0;
        for (int y = 0; y < std::min(Fh(), other.Fh()); ++y)
            for (int x = 0; x < std::min(Fw(), other.Fw()); ++x)
                diff += pic.Pixel(FrameX(i) + x, FrameY(i) + y) !=
                        other.pic.Pixel(other.FrameX(j) + x, other.FrameY(j) + y);
        return diff;
    }
};

Sheet LoadSheet(const fs::path& jsonPath) {
    Sheet s;
    s.name = jsonPath.stem().string();
    s.meta = LoadJson(jsonPath);
    // The image name is relative to the folder of the JSON file. Without usable metadata the
    // picture stays at zero size and the sheet is still returned, so the calling test can fail
    // with the sheet's name.
    if (!s.meta.is_discarded() && s.meta.contains("image"))
        s.pic = LoadPng(jsonPath.parent_path() / s.meta["image"].get<std::string>());
    return s;
}

std::vector<Sheet> SheetsIn(const std::string& folder) {
    std::vector<Sheet> out;
    std::vector<fs::path> paths;
    // Subfolders are not entered, which is why the looping balloons' folder is a test parameter of
    // its own.
    for (auto& e : fs::directory_iterator(kRoot / folder))
        if (e.path().extension() == ".json")
            paths.push_back(e.path());
    // Directory order is unspecified; sorting keeps the order of checks and failure messages the
    // same between runs.
    std::sort(paths.begin(), paths.end());
    for (auto& p : paths)
        out.push_back(LoadSheet(p));
    return out;
}

// These must match the keys under "states" exactly, and the "Walk" prefix also decides how many
// frames a state must have.
const std::vector<std::string> kCharacterStates = {"WalkDown", "WalkUp", "WalkRight", "WalkLeft",
                                                   "IdleDown", "IdleUp", "IdleRight", "IdleLeft"};

} // namespace

TEST(GeneratedArt, ManifestListsOnlyFilesThatExist) {
    json manifest = LoadJson(kRoot / "Sprites/genart-manifest.json");
    ASSERT_FALSE(manifest.is_discarded());
    // Without a minimum, an empty list would pass because the loop would have nothing to check.
    ASSERT_GT(manifest["files"].size(), 100u);
    for (auto& f : manifest["files"])
        EXPECT_TRUE(fs::exists(kRoot / f.get<std::string>())) << f;
}

class SpriteFolder : public ::testing::TestWithParam<std::string> {};

// Whatever the sheet, the loader slices the picture by the metadata alone.
TEST_P(SpriteFolder, MetadataMatchesPicture) {
    auto sheets = SheetsIn(GetParam());
    // A folder with no sheets must fail here, otherwise the loop would pass without checking
    // anything.
    ASSERT_FALSE(sheets.empty());
    for (auto& s : sheets) {
        SCOPED_TRACE(s.name);
        // A failed ASSERT leaves the whole test, so later sheets in the folder go unchecked, while
        // EXPECT carries on.
        ASSERT_FALSE(s.meta.is_discarded());
        ASSERT_GT(s.pic.w, 0) << "picture missing or unreadable";
        int cols = s.meta["columns"], rows = s.meta["rows"], count = s.meta["frameCount"];
        EXPECT_EQ(s.pic.w, cols * s.Fw());
        EXPECT_EQ(s.pic.h, rows * s.Fh());
        // The last row must hold at least one frame: with 4 columns and 3 rows, the count has to
        // be from 9 to 12.
        EXPECT_GT(count, (rows - 1) * cols);
        EXPECT_LE(count, rows * cols);
        int px = s.meta["pivot"]["x"], py = s.meta["pivot"]["y"];
        EXPECT_TRUE(px >= 0 && px < s.Fw() && py >= 0 && py < s.Fh());
        EXPECT_GT(s.meta["pixelsPerUnit"].get<float>(), 0);
        ASSERT_TRUE(s.meta["states"].contains(s.meta["defaultState"].get<std::string>()));
        for (auto& [state, def] : s.meta["states"].items()) {
            EXPECT_GT(def["fps"].get<float>(), 0) << state;
            ASSERT_FALSE(def["frames"].empty()) << state;
            // The limit is the frame count, not the grid size, so unused cells at the end of the
            // last row cannot be played.
            for (int f : def["frames"])
                EXPECT_TRUE(f >= 0 && f < count) << state << " frame " << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSheets, SpriteFolder,
                         ::testing::Values("Sprites/Characters", "Sprites/Balloons", "Sprites/Balloons/Roop",
                                           "Sprites/Effects", "Sprites/Objects"),
                         [](const auto& info) {
                             // Test names may not contain a slash, so "Sprites/Balloons/Roop"
                             // becomes "Sprites_Balloons_Roop".
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '/', '_');
                             return n;
                         });

TEST(GeneratedArt, EveryCharacterHasTheEightStatesStandingOnItsPivot) {
    for (auto& s : SheetsIn("Sprites/Characters")) {
        if (s.name == "Shadow")
            continue;
        SCOPED_TRACE(s.name);
        int pivotY = s.meta["pivot"]["y"];
        for (auto& state : kCharacterStates) {
            ASSERT_TRUE(s.meta["states"].contains(state)) << state;
            auto frames = s.Frames(state);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            bool walk = state.rfind("Walk", 0) == 0;
            EXPECT_EQ(frames.size(), walk ? 4u : 2u) << state;
            EXPECT_TRUE(s.meta["states"][state]["loop"].get<bool>()) << state;
            for (int f : frames) {
                EXPECT_FALSE(s.FrameEmpty(f)) << state << " frame " << f;
                // Only standing frames are held to the pivot row; a walking frame just has to show
                // something.
                if (!walk) {
                    EXPECT_EQ(s.LowestOpaqueRow(f), pivotY) << state << ": feet must touch the pivot";
                }
            }
        }
    }
}

TEST(GeneratedArt, FacingLeftIsTheMirrorOfFacingRight) {
    for (auto& s : SheetsIn("Sprites/Characters")) {
        if (s.name == "Shadow")
            continue;
        SCOPED_TRACE(s.name);
        for (auto [left, right] : {std::pair{"WalkLeft", "WalkRight"}, {"IdleLeft", "IdleRight"}}) {
            auto l = s.Frames(left), r = s.Frames(right);
            // The loop uses one index for both lists, so equal lengths are a precondition.
            ASSERT_EQ(l.size(), r.size());
            // Frames are paired by their place in the clip, not in the sheet. Column x on the left
            // matches column width - 1 - x on the right: in a 16-pixel frame, 3 pairs with 12.
            for (size_t i = 0; i < l.size(); ++i)
                for (int y = 0; y < s.Fh(); ++y)
                    for (int x = 0; x < s.Fw(); ++x)
                        ASSERT_EQ(s.pic.Pixel(s.FrameX(l[i]) + x, s.FrameY(l[i]) + y),
                                  s.pic.Pixel(s.FrameX(r[i]) + s.Fw() - 1 - x, s.FrameY(r[i]) + y))
                            << left << " frame " << i;
        }
    }
}

// Characters the story sets side by side must not be copies of one another.
TEST(GeneratedArt, CharactersCanBeToldApart) {
    std::vector<Sheet> cast;
    for (auto& s : SheetsIn("Sprites/Characters"))
        if (s.name != "Shadow")
            cast.push_back(std::move(s));
    ASSERT_GE(cast.size(), 25u);
    // Starting b after a compares each pair once and never a sheet with itself; 25 sheets make 300
    // pairs, each checked in two poses.
    for (size_t a = 0; a < cast.size(); ++a)
        for (size_t b = a + 1; b < cast.size(); ++b)
            for (auto& state : {"IdleDown", "IdleRight"}) {
                // Only the first frame of each pose is compared.
                int diff = cast[a].Difference(cast[a].Frames(state)[0], cast[b], cast[b].Frames(state)[0]);
                EXPECT_GE(diff, 25) << cast[a].name << " vs " << cast[b].name << " in " << state;
            }
}

TEST(GeneratedArt, NamedCharactersExist) {
    for (auto name :
         {"Hero",           "Chief",         "Priest",       "Sister",    "Fighter",      "Carpenter",
          "FishingMaster",  "Danna",         "Okusan",       "LadyA",     "KakurenboSon", "KakurenboGirl1",
          "KakurenboGirl2", "KakurenboBoy1", "Daughter",     "SleepGirl", "Yamishounin",  "Touzoku",
          "Kanshinin",      "SoldierLeft",   "SoldierRight", "OldMan",    "OldWoman",     "Witch",
          "Chicken",        "WhiteCat",      "BlackCat",     "BrownCat",  "Wolf"})
        EXPECT_TRUE(fs::exists(kRoot / "Sprites/Characters" / (std::string(name) + ".png"))) << name;
}

// One-shot balloons are hidden once their clip has played through, so it must end; the looping
// balloon is scaled to 0.3 by its pop-up, which its pixels per unit cancel.
TEST(GeneratedArt, BalloonsPlayOnceOrLoopByKind) {
    const std::vector<std::string> once = {"Bikkuri", "Question", "Find", "Onpu",  "Heart", "Hirameki",
                                           "Sleep",   "Human",    "Ase",  "Curse", "Anger", "Dots"};
    for (auto& name : once) {
        Sheet s = LoadSheet(kRoot / "Sprites/Balloons" / (name + ".json"));
        SCOPED_TRACE(name);
        ASSERT_FALSE(s.meta.is_discarded());
        auto& play = s.meta["states"][s.meta["defaultState"].get<std::string>()];
        EXPECT_FALSE(play["loop"].get<bool>());
        // Frames divided by frames per second: 6 frames at 8 fps last 0.75 seconds, inside the
        // limits below.
        float seconds = play["frames"].size() / play["fps"].get<float>();
        EXPECT_GE(seconds, 0.5f);
        EXPECT_LE(seconds, 2.0f);
        for (int f : play["frames"])
            EXPECT_FALSE(s.FrameEmpty(f));
    }
    for (auto name : {"Bikkuri", "Question", "Find", "Talk"}) {
        Sheet s = LoadSheet(kRoot / "Sprites/Balloons/Roop" / (std::string(name) + ".json"));
        SCOPED_TRACE(name);
        ASSERT_FALSE(s.meta.is_discarded());
        EXPECT_TRUE(s.meta["states"][s.meta["defaultState"].get<std::string>()]["loop"].get<bool>());
        EXPECT_FLOAT_EQ(s.meta["pixelsPerUnit"].get<float>(), 0.3f);
    }
}

// The stage waits for an attack effect's animation to finish before destroying it.
TEST(GeneratedArt, AttackEffectsEnd) {
    for (auto name : {"AssassinationEffect", "PunchEffect", "SlashEffect", "MagicThunderEffect",
                      "MagicRockEffect", "NailEffect", "BigNailEffect", "SpecialAttackEffect"}) {
        Sheet s = LoadSheet(kRoot / "Sprites/Effects" / (std::string(name) + ".json"));
        SCOPED_TRACE(name);
        ASSERT_FALSE(s.meta.is_discarded());
        auto& play = s.meta["states"][s.meta["defaultState"].get<std::string>()];
        EXPECT_FALSE(play["loop"].get<bool>());
        EXPECT_GE(play["frames"].size(), 4u);
        // Index 1 is the second frame; a blank first or last frame is not rejected here.
        EXPECT_FALSE(s.FrameEmpty(play["frames"][1]));
    }
}

TEST(GeneratedArt, TilesetsAreTiledTilesetsWithUniqueNames) {
    // These names are a minimum for each tileset; further tiles are allowed.
    std::map<std::string, std::vector<std::string>> required = {
        {"Village",
         {"grass", "path", "water", "wall_top", "wall_face", "roof_red", "house_doorway", "tree", "well"}},
        {"House",
         {"floor_wood", "wall_top", "wall_face", "bed_head", "bookshelf_top", "drawer", "stairs_up"}},
        {"Cave", {"cave_floor", "cave_wall_top", "floor_switch_up", "floor_switch_down"}},
        {"Forest", {"forest_grass", "forest_path", "pond", "tree", "mushrooms_red", "sign_board"}},
    };
    for (auto& [name, names] : required) {
        SCOPED_TRACE(name);
        json doc = LoadJson(kRoot / "Tilesets" / (name + ".json"));
        ASSERT_FALSE(doc.is_discarded());
        Picture pic = LoadPng(kRoot / "Tilesets" / doc["image"].get<std::string>());
        int cols = doc["columns"], count = doc["tilecount"];
        EXPECT_EQ(doc["type"], "tileset");
        EXPECT_EQ(doc["tilewidth"], 16);
        EXPECT_EQ(doc["tileheight"], 16);
        EXPECT_EQ(pic.w, doc["imagewidth"].get<int>());
        EXPECT_EQ(pic.h, doc["imageheight"].get<int>());
        EXPECT_EQ(pic.w, cols * 16);
        // Rounds up to whole rows: 20 tiles in 8 columns give 27 / 8 = 3 rows, so 48 pixels.
        EXPECT_EQ(pic.h, (count + cols - 1) / cols * 16);
        // Must stop the test on a mismatch, because the loop below indexes the tiles by count.
        ASSERT_EQ(doc["tiles"].size(), static_cast<size_t>(count));
        std::set<std::string> seen;
        for (int i = 0; i < count; ++i) {
            auto& tile = doc["tiles"][i];
            EXPECT_EQ(tile["id"], i);
            std::string tname = tile["type"];
            EXPECT_TRUE(seen.insert(tname).second) << "duplicate " << tname;
            // The name lookup must lead back to the same id that the tile has by its position in
            // the list.
            EXPECT_EQ(doc["tileNames"][tname], i);
        }
        for (auto& n : names)
            EXPECT_TRUE(doc["tileNames"].contains(n)) << n;
    }
}

TEST(GeneratedArt, EveryItemHasAnIcon) {
    // The order matters: an item's icon is its position plus one, so the first is 1.png and the
    // last 24.png. Inserting an item in the middle shifts the number expected for all that follow.
    const std::vector<std::string> items = {
        "宿のカギ",   "やくそう",       "釣りざお",     "アユ",     "スイカ",       "空きビン",
        "キレイな水", "りんご",         "オノ",         "マッチ",   "木材",         "ハシゴ",
        "入れ歯",     "フシギノコ",     "ミミズ",       "池のヌシ", "怪しいくすり", "ふしぎな水晶",
        "カゼぐすり", "壊れた家のカギ", "ねこじゃらし", "金の彫像", "呪われた剣",   "鋼の剣"};
    json index = LoadJson(kRoot / "Sprites/Items/Items.json");
    ASSERT_FALSE(index.is_discarded());
    // Equal sizes, together with the lookup of each name below, rule out extra entries in the
    // index.
    EXPECT_EQ(index.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]);
        ASSERT_TRUE(index.contains(items[i]));
        EXPECT_EQ(index[items[i]], std::to_string(i + 1) + ".png");
        Picture pic = LoadPng(kRoot / "Sprites/Items" / index[items[i]].get<std::string>());
        EXPECT_EQ(pic.w, 16);
        EXPECT_EQ(pic.h, 16);
    }
}

TEST(GeneratedArt, InterfacePictures) {
    Picture title = LoadPng(kRoot / "Sprites/UI/Title.png");
    // A picture that failed to load would pass the ratio check as 0 == 0 and skip the pixel loop,
    // so it is caught first.
    ASSERT_GT(title.w, 0);
    // Width to height must be exactly 2 to 3: 320 by 480 gives 960 on both sides.
    EXPECT_EQ(title.w * 3, title.h * 2) << "the title fills the portrait screen";
    for (int y = 0; y < title.h; ++y)
        for (int x = 0; x < title.w; ++x)
            ASSERT_EQ(title.Alpha(x, y), 255) << "the title has no holes";
    // Each picture is decoded, not just looked up, so an unreadable file fails as well as a
    // missing one.
    for (auto name : {"IconSearch", "IconItem", "IconMenu", "IconHint", "HpGaugeFrame", "HpGaugeBack",
                      "HpGaugeFill", "ToBeContinued", "JoystickBase", "JoystickStick"})
        EXPECT_GT(LoadPng(kRoot / "Sprites/UI" / (std::string(name) + ".png")).w, 0) << name;
}
