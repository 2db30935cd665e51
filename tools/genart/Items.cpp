/*
 * Turns a table of text patterns into 16x16 item icons and an index that leads from an item string
 * to its picture. Each table entry is drawn with the shared legend, outlined and written under a
 * running number, and the same number goes into the index. The index is written after the last
 * icon, so it covers the whole table.
 */
#include <string>
#include <vector>

#include "tools/genart/Draw.h"
#include "tools/genart/Generators.h"

namespace genart {
namespace {

struct ItemArt {
    std::string stored; // the item string of the progress record
    // Views of string literals, which live as long as the program, so copying an entry is cheap
    // and leaves no dangling text. Rows may differ in length, and an empty one moves the picture
    // down by a pixel.
    std::vector<std::string_view> rows;
};

// One legend for every item picture, so the icons share the palette.
Legend ItemLegend() {
    // The dot must stay out of this map: the patterns use it for gaps, and a colour for it would
    // fill the background and leave nothing to outline.
    return {{'y', pal::Gold.base},  {'Y', pal::Gold.hi},     {'o', pal::Gold.lo},    {'g', pal::Green.base},
            {'G', pal::Green.hi},   {'d', pal::Green.lo},    {'b', pal::Wood.base},  {'B', pal::Wood.hi},
            {'n', pal::Wood.lo},    {'r', pal::Red.base},    {'R', pal::Red.hi},     {'c', pal::Water.base},
            {'C', pal::Water.hi},   {'w', pal::White},       {'s', pal::Metal.base}, {'S', pal::Metal.hi},
            {'m', pal::Metal.lo},   {'p', pal::Purple.base}, {'P', pal::Magic.hi},   {'k', pal::Pink.base},
            {'K', pal::Pink.hi},    {'t', pal::Tan.base},    {'e', pal::Eye},        {'x', pal::Dark.base},
            {'z', pal::Curse.base}, {'Z', pal::Curse.hi},    {'l', pal::Cloth.base}, {'a', pal::Grey.base}};
}

// The position in this list becomes the file number, so an entry inserted in the middle renames
// the icons after it; a new one at the end leaves the others alone. Related icons can share a
// shape and differ in letters, as the last two swords do.
std::vector<ItemArt> Items() {
    return {
        {"宿のカギ",
         {"", "", "...yyy", "..y...y", "..y...y", "...yyy", "....y", "....y", "....yy", "....y", "....yy"}},
        {"やくそう",
         {"", "......G", ".....Gg.G", "..G..gGGg", "..gG.gdg", "...gggd", "....gd", "....d", "...dd"}},
        {"釣りざお",
         {"", "............n", "...........n.w", "..........n..w", ".........n...w", "........n....w",
          ".......n.....r", "......n", ".....n", "....n", "...b", "..b", ".b"}},
        {"アユ", {"", "", "", "....ccccc", "..cCCCCCcc.c", ".cCeCCCCCccc", "..cccccccc.c", "....ccccc"}},
        {"スイカ",
         {"", "......b", "....gggGg", "...gdgdgdg", "..gGdgdgdgd", "..gdgdgdgdg", "..gdgdgdgdg", "...gdgdgdg",
          "....ggggg"}},
        {"空きビン",
         {"", "......ll", "......tt", ".....CwwC", "....CwwwwC", "....CwwwwC", "....CwwwwC", "....CCCCCC"}},
        {"キレイな水",
         {"", "......ll", "......tt", ".....CwwC", "....CcCccC", "....ccCccc", "....cccccc", "....CCCCCC"}},
        {"りんご",
         {"", ".......n", "......nG", "....rRrrr", "...rRrrrrr", "...rrrrrrr", "...rrrrrrr", "....rrrrr"}},
        {"オノ",
         {"", "....sss", "...sSSSbb", "..sSSSSbb", "..sSSSS.b", "...sSSS.b", "....ss..b", "........b",
          "........b", "........b"}},
        {"マッチ",
         {"", "", "...r..r..r", "...b..b..b", "...b..b..b", "..kkkkkkkk", "..kwwwwwwk", "..kkkkkkkk"}},
        {"木材",
         {"", "", "..bbbbbbbbt", "..BBBBBBBBt", "..bbbbbbbbt", ".bbbbbbbbt", ".BBBBBBBBt", ".bbbbbbbbt"}},
        {"ハシゴ",
         {"", "..b....b", "..bBBBBb", "..b....b", "..bBBBBb", "..b....b", "..bBBBBb", "..b....b",
          "..bBBBBb"}},
        {"入れ歯", {"", "", "", "..kkkkkkk", ".kwwwwwwwk", ".kwwwwwwwk", "..KKKKKKK"}},
        {"フシギノコ",
         {"", "....ppp", "..pPpppPp", ".ppppPpppp", ".pPpppppPp", "....ll", "....ll", "....ll"}},
        {"ミミズ", {"", "", "", "....kk", "...k..k..kk", "..k....kk..k", ".K.........K"}},
        {"池のヌシ",
         {"", "", "...aaaa", ".aaSSSSaa..a", "aSeSSSSSaaaa", "aaSSSSSSa.aa", ".aaaaaaaa..a", "...aaaa"}},
        {"怪しいくすり",
         {"", "......ll", "......tt", ".....PzzP", "....zzZzzz", "....zZzzzz", "....zzzzzz", "....PPPPPP"}},
        {"ふしぎな水晶", {"", ".....C", "....CwC", "...CCwcC", "..CcCCccC", "...CccC", "....cC", ".....c"}},
        {"カゼぐすり",
         {"", "......ll", "......tt", ".....GgGG", "....gGgggg", "....gGgggg", "....gggggg", "....GGGGGG"}},
        {"壊れた家のカギ",
         {"", "", "...aaa", "..a...a", "..a...a", "...aaa", "....a", "....a.", "....aa", ".....", "....aa"}},
        {"ねこじゃらし", {"", ".....tt", "....tTt", "....ttt", ".....t", ".....g", "....g", "....g", "...g"}},
        {"金の彫像", {"", ".....YY", ".....yy", "....yyyy", "...y.yy.y", ".....yy", "....y..y", "...oooooo"}},
        {"呪われた剣",
         {"", "..........z", ".........zZ", "........zZ", ".......zZ", "......zZ", "..x..zZ", "...xzZ",
          "...xx", "..x..x"}},
        {"鋼の剣",
         {"", "..........s", ".........sS", "........sS", ".......sS", "......sS", "..y..sS", "...ysS",
          "...yy", "..y..y"}},
    };
}

} // namespace

void WriteItems(AssetOutput& out) {
    Legend lg = ItemLegend();
    nlohmann::ordered_json index = nlohmann::ordered_json::object();
    int number = 1;
    for (auto& item : Items()) {
        Image img(16, 16);
        // The offset keeps a free pixel at the left and top for the outline. On the right, a
        // 14-character row ends at x = 14, so its outline still fits at x = 15; longer rows would
        // lose it.
        Pattern(img, 1, 1, item.rows, lg);
        AddOutline(img);
        // Numbered in the order of the item table; the index file maps item strings to files.
        std::string file = std::to_string(number) + ".png";
        out.Png("Sprites/Items/" + file, img);
        // A repeated item string would replace the earlier index entry, although both pictures are
        // written. The ordered JSON type keeps the table's order.
        index[item.stored] = file;
        ++number;
    }
    // The keys must be valid UTF-8, because dumping the document throws on other bytes. A picture
    // that could not be written still has its entry here; the failure itself is recorded in `out`.
    out.Json("Sprites/Items/Items.json", index);
}

} // namespace genart
