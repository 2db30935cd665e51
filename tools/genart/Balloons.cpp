/*
 * Draws the emotion balloons: a white speech bubble with a small animated symbol inside, written
 * as one sprite sheet per symbol. Symbols holds the pictures as rows of letters, SymbolLegend
 * turns the letters into colours, and BubbleWith stamps one symbol frame onto a fresh bubble.
 * OnceBalloon and RoopBalloon arrange such images into a clip that plays once or one that loops,
 * and WriteBalloons decides which symbols get which kind.
 */
#include <string>
#include <vector>

#include "tools/genart/Draw.h"
#include "tools/genart/Generators.h"
#include "tools/genart/SpriteSheet.h"

namespace genart {
namespace {

using Rows = std::vector<std::string_view>;

// The name doubles as the output file name and is compared in WriteBalloons, so renaming a symbol
// changes both its path and possibly the sheets it gets.
struct Symbol {
    std::string name;
    Rgba color;
    // There must be at least one frame, because BubbleWith takes the frame index modulo their
    // number.
    std::vector<Rows> frames; // the symbol's own animation, each drawn in a 10x8 box
};

// Only '#' depends on the symbol; the other letters mean the same colour everywhere. The reference
// leads to one static legend that the next call overwrites, so use it before asking for another.
const Legend& SymbolLegend(Rgba c) {
    static Legend lg;
    lg = {{'#', c},
          {'w', pal::White},
          {'k', pal::Outline},
          {'g', pal::Grey.base},
          {'r', pal::Yellow.base},
          {'l', pal::Water.hi},
          {'d', pal::Dark.base}};
    return lg;
}

// The one-shot types in the order of OnceEmotions.Type; the looping ones reuse some.
std::vector<Symbol> Symbols() {
    return {
        {"Bikkuri",
         pal::Red.base,
         {{"....##....", "....##....", "....##....", "....##....", "....##....", "..........", "....##...."},
          {"....##....", "....##....", "....##....", "....##....", "..........", "....##....",
           ".........."}}},
        {"Question",
         pal::Blue.base,
         {{"...####...", "..##..##..", "......##..", ".....##...", "....##....", "..........", "....##...."},
          {"....####..", "...##..##.", ".......##.", "......##..", ".....##...", "..........",
           ".....##..."}}},
        {"Find",
         pal::Dark.base,
         {{"..####....", ".#....#...", ".#.l..#...", ".#....#...", "..####....", "......##..", ".......##."},
          {"..####..r.", ".#....#rrr", ".#.l..#.r.", ".#....#...", "..####....", "......##..",
           ".......##."}}},
        {"Onpu",
         pal::Purple.base,
         {{".....###..", ".....#.##.", ".....#....", ".....#....", "..####....", "..####....", "...##....."},
          {"......###.", "......#.##", "......#...", "..####....", "..####.#..", "...##....."}}},
        {"Heart",
         pal::Red.base,
         {{"..........", "..##.##...", ".#######..", ".#w#####..", "..#####...", "...###....", "....#....."},
          {".###.###..", "#########.", "#w#######.", ".#######..", "..#####...", "...###....",
           "....#....."}}},
        {"Hirameki",
         pal::Yellow.base,
         {{"...###....", "..##w##...", "..#####...", "..#####...", "...###....", "...ggg....", "....g....."},
          {"r..###..r.", "..##w##...", "r.#####.r.", "..#####...", "...###....", "r..ggg..r.",
           "....g....."}}},
        {"Sleep",
         pal::Navy.base,
         {{"....#####.", ".......#..", "......#...", ".....#####", "###.......", "..#.......", "###......."},
          {".....####.", "........#.", ".......#..", "......####", ".###......", "...#......",
           ".###......"}}},
        {"Human",
         pal::Dark.base,
         {{"....##....", "...####...", "...####...", "....##....", "..######..", ".########.", ".########."},
          {"...##.....", "..####....", "..####....", "...##.....", ".######...", "########..",
           "########.."}}},
        {"Ase",
         pal::Water.base,
         {{"....#.....", "...###....", "..##l##...", "..#####...", "...###....", "..........", ".........."},
          {"..........", "....#.....", "...###..#.", "..##l##.#.", "..#####...", "...###....",
           ".........."}}},
        {"Curse",
         pal::Curse.base,
         {{"..######..", ".########.", ".#kk##kk#.", ".########.", "..######..", "..#d##d#..", ".........."},
          {"..######..", ".########.", ".#kk##kk#.", ".###kk###.", "..######..", "..#d##d#..",
           "...d..d..."}}},
        {"Anger",
         pal::Red.base,
         {{".##....##.", "###....###", "##......##", "..........", "##......##", "###....###", ".##....##."},
          {"..........", "..##..##..", ".###..###.", "..........", ".###..###.", "..##..##..",
           ".........."}}},
        {"Dots",
         pal::Dark.base,
         {{"..........", "..........", "##........", "##........"},
          {"..........", "..........", "##..##....", "##..##...."},
          {"..........", "..........", "##..##..##", "##..##..##"}}},
        {"Talk",
         pal::Grey.lo,
         {{"..........", ".#######..", "..........", ".#####....", "..........", ".######..."},
          {"..........", ".#######..", "..........", ".#####....", "..........", ".###......"}}},
    };
}

Image Bubble(bool small) {
    Image f(16, 16);
    if (small) {
        FillEllipse(f, 8, 8, 3.5f, 3, pal::White);
        Pattern(f, 7, 11, {"##", "#"}, {{'#', pal::White}});
    } else {
        // Two overlapping rectangles, one wider and one taller, make a box with its corner pixels
        // missing. It spans rows 1 to 11, and the tail hangs below from row 12.
        FillRect(f, 2, 1, 12, 11, pal::White);
        FillRect(f, 1, 2, 14, 9, pal::White);
        Pattern(f, 6, 12, {"###", ".#"}, {{'#', pal::White}});
        HLine(f, 2, 13, 10, pal::Cloth.base);
    }
    AddOutline(f);
    return f;
}

Image BubbleWith(const Symbol& s, size_t frame, int dy) {
    Image f = Bubble(false);
    const Rows& rows = s.frames[frame % s.frames.size()];
    // Symbols start on row 2, and those with fewer than 7 rows start one lower to sit nearer the
    // middle. Seven rows with dy 1 fill rows 3 to 9, which still clears the grey shading on row
    // 10.
    Pattern(f, 3, 2 + dy + (rows.size() < 7 ? 1 : 0), rows, SymbolLegend(s.color));
    return f;
}

// A one-shot balloon pops up, bounces its symbol, holds it for a while and ends; the set
// hides it once the clip has played through.
SpriteSheet OnceBalloon(const Symbol& s) {
    SpriteSheet sheet(16, 16, 6);
    sheet.SetPivot(8, 15);
    // The pop-up takes two frames: a small empty bubble, then the full one with its symbol a pixel
    // low. The symbol settles when the held frames follow with dy 0.
    std::vector<Image> frames{Bubble(true), BubbleWith(s, 0, 1)};
    // Both lists have 10 entries, so each clip is 12 frames long, or 1.2 seconds at 10 frames per
    // second. A three-frame symbol such as Dots builds up and rests on its last picture; the
    // others alternate and rest on the first.
    std::vector<size_t> hold = s.frames.size() == 3 ? std::vector<size_t>{0, 0, 1, 1, 2, 2, 2, 2, 2, 2}
                                                    : std::vector<size_t>{0, 0, 1, 0, 1, 0, 1, 0, 0, 0};
    for (size_t i : hold)
        frames.push_back(BubbleWith(s, i, 0));
    sheet.AddState("Play", frames, 10, false);
    return sheet;
}

// The looping balloon over the hero is popped up by a scale tween to 0.3; its pixels per unit
// cancel that scale so it is drawn at the same pixel size as everything else.
SpriteSheet RoopBalloon(const Symbol& s) {
    SpriteSheet sheet(16, 16, 4);
    sheet.SetPivot(8, 15);
    sheet.SetPixelsPerUnit(0.3f);
    std::vector<Image> frames;
    // Runs for at least two frames; a symbol with a single picture would simply repeat it through
    // the modulo in BubbleWith.
    for (size_t i = 0; i < std::max<size_t>(2, s.frames.size()); ++i)
        frames.push_back(BubbleWith(s, i, 0));
    sheet.AddState("Loop", frames, 3, true);
    return sheet;
}

} // namespace

void WriteBalloons(AssetOutput& out) {
    auto symbols = Symbols();
    // Talk exists only as a loop. Bikkuri, Question and Find are written in both forms, and the
    // Roop subfolder keeps the equal names from overwriting each other.
    for (auto& s : symbols)
        if (s.name != "Talk")
            OnceBalloon(s).Write(out, "Sprites/Balloons/" + s.name);
    for (auto& s : symbols)
        if (s.name == "Bikkuri" || s.name == "Question" || s.name == "Find" || s.name == "Talk")
            RoopBalloon(s).Write(out, "Sprites/Balloons/Roop/" + s.name);
}

} // namespace genart
