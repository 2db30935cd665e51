#pragma once
#include <array>

namespace qh {

// The stored item strings, which are also the text the item panel shows. Three of them differ
// from the constant's name (つりざお, 魚, 怪しいクスリ) and must stay so for old save files.
struct ItemName {
    static constexpr const char* 宿のカギ = "宿のカギ";
    static constexpr const char* やくそう = "やくそう";
    static constexpr const char* つりざお = "釣りざお";
    static constexpr const char* 魚 = "アユ";
    static constexpr const char* スイカ = "スイカ";
    static constexpr const char* 空きビン = "空きビン";
    static constexpr const char* キレイな水 = "キレイな水";
    static constexpr const char* りんご = "りんご";
    static constexpr const char* オノ = "オノ";
    static constexpr const char* マッチ = "マッチ";
    static constexpr const char* 木材 = "木材";
    static constexpr const char* ハシゴ = "ハシゴ";
    static constexpr const char* 入れ歯 = "入れ歯";
    static constexpr const char* フシギノコ = "フシギノコ";
    static constexpr const char* ミミズ = "ミミズ";
    static constexpr const char* 池のヌシ = "池のヌシ";
    static constexpr const char* 怪しいクスリ = "怪しいくすり";
    static constexpr const char* ふしぎな水晶 = "ふしぎな水晶";
    static constexpr const char* カゼぐすり = "カゼぐすり";
    static constexpr const char* 壊れた家のカギ = "壊れた家のカギ";
    static constexpr const char* ねこじゃらし = "ねこじゃらし";
    static constexpr const char* 金の彫像 = "金の彫像";
    static constexpr const char* 呪われた剣 = "呪われた剣";
    static constexpr const char* 鋼の剣 = "鋼の剣";

    // Every constant, in the order of declaration.
    static constexpr std::array<const char*, 24> All = {
        宿のカギ,   やくそう,       つりざお,     魚,       スイカ,       空きビン,
        キレイな水, りんご,         オノ,         マッチ,   木材,         ハシゴ,
        入れ歯,     フシギノコ,     ミミズ,       池のヌシ, 怪しいクスリ, ふしぎな水晶,
        カゼぐすり, 壊れた家のカギ, ねこじゃらし, 金の彫像, 呪われた剣,   鋼の剣,
    };
};

} // namespace qh
