/*
 * Gives each quest key a compile-time name, so a misspelt name stops the build, while a misspelt
 * string would quietly read as false in QuestDictionary::Get. All repeats the constants as a list
 * for code that walks them, so a new key needs both a constant and an entry there, with the array
 * size raised to match. An array size larger than the list would leave null pointers at its end; a
 * smaller one does not compile. The literals must compile to UTF-8, because QuestStreamReader
 * rejects a key string that is not.
 */
#pragma once
#include <array>

namespace qh {

// The stored quest keys. They also name the boolean variables of the dialogue flowcharts, so the
// values must never change: old save files and the dialogues refer to them.
struct QuestName {
    // The stored key is shorter than the constant's name: it lacks the ending を見た. Code that
    // builds a key from the identifier would miss the flag.
    static constexpr const char* オープニングを見た = "オープニング";
    // Here too the stored key lacks を見た; from the next constant on, name and value are spelled
    // alike.
    static constexpr const char* チュートリアルを見た = "チュートリアル";
    static constexpr const char* 宿のカギを手に入れた = "宿のカギを手に入れた";
    static constexpr const char* 自宅のドアを開けた = "自宅のドアを開けた";
    static constexpr const char* つり名人と話した = "つり名人と話した";
    static constexpr const char* つりざおをもらう許可を得た = "つりざおをもらう許可を得た";
    static constexpr const char* つりざおを手に入れた = "つりざおを手に入れた";
    static constexpr const char* つりの極意を聞いた = "つりの極意を聞いた";
    static constexpr const char* 魚を釣った = "魚を釣った";
    static constexpr const char* 魚クエストを受けた = "魚クエストを受けた";
    static constexpr const char* 魚を渡した = "魚を渡した";
    static constexpr const char* 旦那さんが家に帰った = "旦那さんが家に帰った";
    // Ends in 貰う, not in the past form that most keys use; a lookup under 貰った would find nothing
    // and read as false.
    static constexpr const char* 大工から霧のヒントを貰う = "大工から霧のヒントを貰う";
    static constexpr const char* 神父から古い言い伝えを聞いた = "神父から古い言い伝えを聞いた";
    static constexpr const char* 古い言い伝えを村長に話した = "古い言い伝えを村長に話した";
    static constexpr const char* 盗賊と闇商人の会話を聞いた = "盗賊と闇商人の会話を聞いた";
    static constexpr const char* かくれんぼクエストを受けた = "かくれんぼクエストを受けた";
    // Number 2 is declared well before number 1, at index 17 of All against index 38, so positions
    // in All do not follow the digits.
    static constexpr const char* かくれんぼ中の女の子2を見つけた = "かくれんぼ中の女の子2を見つけた";
    static constexpr const char* 家に帰ってきたおじいさんと話した = "家に帰ってきたおじいさんと話した";
    static constexpr const char* 監視人と会った = "監視人と会った";
    static constexpr const char* スイカを手に入れた = "スイカを手に入れた";
    static constexpr const char* オノを手に入れた = "オノを手に入れた";
    static constexpr const char* 木を切った = "木を切った";
    // フシギノコ is all katakana, while the key ふしぎな水晶を手に入れた starts in hiragana. Keys compare byte by
    // byte, so the two scripts are not interchangeable.
    static constexpr const char* フシギノコを手に入れた = "フシギノコを手に入れた";
    static constexpr const char* 空きビンを手に入れた = "空きビンを手に入れた";
    static constexpr const char* キレイな水を手に入れた = "キレイな水を手に入れた";
    static constexpr const char* 森の釣りポイントを調べた = "森の釣りポイントを調べた";
    static constexpr const char* ミミズの情報を聞いた = "ミミズの情報を聞いた";
    static constexpr const char* ミミズを手に入れた = "ミミズを手に入れた";
    static constexpr const char* 池のヌシを手に入れた = "池のヌシを手に入れた";
    // The digits in the three メモ keys are ASCII; a full-width digit would make a different key.
    static constexpr const char* メモ1を見た = "メモ1を見た";
    static constexpr const char* キレイな水を釜に入れた = "キレイな水を釜に入れた";
    static constexpr const char* フシギノコを釜に入れた = "フシギノコを釜に入れた";
    static constexpr const char* メモ2を見た = "メモ2を見た";
    static constexpr const char* スイカを釜に入れた = "スイカを釜に入れた";
    static constexpr const char* メモ3を見た = "メモ3を見た";
    static constexpr const char* 池のヌシを釜に入れた = "池のヌシを釜に入れた";
    // A flag of its own beside the four keys for single ingredients: setting those four does not
    // set this one in QuestDictionary.
    static constexpr const char* 全ての材料を釜に入れた = "全ての材料を釜に入れた";
    static constexpr const char* かくれんぼ中の女の子1を見つけた = "かくれんぼ中の女の子1を見つけた";
    static constexpr const char* マッチを手に入れた = "マッチを手に入れた";
    static constexpr const char* 薪に火をつけた = "薪に火をつけた";
    static constexpr const char* 怪しいクスリを手に入れた = "怪しいクスリを手に入れた";
    // Another key in the non-past form, 飲ませる.
    static constexpr const char* ニワトリに怪しいクスリを飲ませる = "ニワトリに怪しいクスリを飲ませる";
    static constexpr const char* ふしぎな水晶を手に入れた = "ふしぎな水晶を手に入れた";
    static constexpr const char* カゼぐすりクエストを受けた = "カゼぐすりクエストを受けた";
    static constexpr const char* カゼぐすりの材料を聞いた = "カゼぐすりの材料を聞いた";
    static constexpr const char* やくそうを手に入れた = "やくそうを手に入れた";
    static constexpr const char* りんごを手に入れた = "りんごを手に入れた";
    // Phrased as a question, yet stored as a plain flag like the others; QuestDictionary does not
    // work it out from the ingredient keys.
    static constexpr const char* カゼぐすりの材料を持っているか = "カゼぐすりの材料を持っているか";
    static constexpr const char* カゼぐすりを手に入れた = "カゼぐすりを手に入れた";
    static constexpr const char* カゼぐすりを渡した = "カゼぐすりを渡した";
    static constexpr const char* 壊れた家のことを聞いた = "壊れた家のことを聞いた";
    static constexpr const char* 壊れた家のカギを手に入れた = "壊れた家のカギを手に入れた";
    static constexpr const char* 壊れた家のドアを開けた = "壊れた家のドアを開けた";
    static constexpr const char* かくれんぼ中の男の子1を見つけた = "かくれんぼ中の男の子1を見つけた";
    static constexpr const char* かくれんぼクエストをクリアした = "かくれんぼクエストをクリアした";
    static constexpr const char* ひみつきちの仕掛けをクリアした = "ひみつきちの仕掛けをクリアした";
    static constexpr const char* ねこじゃらしを手に入れた = "ねこじゃらしを手に入れた";
    // This key and the next three differ in their first character alone: 白, 黒, 茶 and 家.
    static constexpr const char* 白ネコにねこじゃらしを使った = "白ネコにねこじゃらしを使った";
    static constexpr const char* 黒ネコにねこじゃらしを使った = "黒ネコにねこじゃらしを使った";
    static constexpr const char* 茶ネコにねこじゃらしを使った = "茶ネコにねこじゃらしを使った";
    static constexpr const char* 家ネコにねこじゃらしを使った = "家ネコにねこじゃらしを使った";
    static constexpr const char* 入れ歯を手に入れた = "入れ歯を手に入れた";
    static constexpr const char* 入れ歯を渡した = "入れ歯を渡した";
    static constexpr const char* 森の魔物の話を聞いた = "森の魔物の話を聞いた";
    static constexpr const char* 森の魔物の話を村長に話した = "森の魔物の話を村長に話した";
    // Non-past as well: 聞く, where similar keys end in 聞いた.
    static constexpr const char* ハシゴの情報を聞く = "ハシゴの情報を聞く";
    static constexpr const char* 木材を手に入れた = "木材を手に入れた";
    static constexpr const char* ハシゴを手に入れた = "ハシゴを手に入れた";
    static constexpr const char* ハシゴを使った = "ハシゴを使った";
    static constexpr const char* 金の彫像を手に入れた = "金の彫像を手に入れた";
    static constexpr const char* 金の彫像を渡した = "金の彫像を渡した";
    static constexpr const char* 呪われた剣を装備した = "呪われた剣を装備した";
    static constexpr const char* 呪いを解いてもらった = "呪いを解いてもらった";
    static constexpr const char* はがねの剣を手に入れた = "はがねの剣を手に入れた";
    // The last entry of All, at index 75. A key added later needs no change to old saves, since a
    // flag absent from the stream reads as false.
    static constexpr const char* 剣士にはがねの剣を渡した = "剣士にはがねの剣を渡した";

    // Every constant, in the order of declaration.
    static constexpr std::array<const char*, 76> All = {
        オープニングを見た,
        チュートリアルを見た,
        宿のカギを手に入れた,
        自宅のドアを開けた,
        つり名人と話した,
        つりざおをもらう許可を得た,
        つりざおを手に入れた,
        つりの極意を聞いた,
        魚を釣った,
        魚クエストを受けた,
        魚を渡した,
        旦那さんが家に帰った,
        大工から霧のヒントを貰う,
        神父から古い言い伝えを聞いた,
        古い言い伝えを村長に話した,
        盗賊と闇商人の会話を聞いた,
        かくれんぼクエストを受けた,
        かくれんぼ中の女の子2を見つけた,
        家に帰ってきたおじいさんと話した,
        監視人と会った,
        スイカを手に入れた,
        オノを手に入れた,
        木を切った,
        フシギノコを手に入れた,
        空きビンを手に入れた,
        キレイな水を手に入れた,
        森の釣りポイントを調べた,
        ミミズの情報を聞いた,
        ミミズを手に入れた,
        池のヌシを手に入れた,
        メモ1を見た,
        キレイな水を釜に入れた,
        フシギノコを釜に入れた,
        メモ2を見た,
        スイカを釜に入れた,
        メモ3を見た,
        池のヌシを釜に入れた,
        全ての材料を釜に入れた,
        かくれんぼ中の女の子1を見つけた,
        マッチを手に入れた,
        薪に火をつけた,
        怪しいクスリを手に入れた,
        ニワトリに怪しいクスリを飲ませる,
        ふしぎな水晶を手に入れた,
        カゼぐすりクエストを受けた,
        カゼぐすりの材料を聞いた,
        やくそうを手に入れた,
        りんごを手に入れた,
        カゼぐすりの材料を持っているか,
        カゼぐすりを手に入れた,
        カゼぐすりを渡した,
        壊れた家のことを聞いた,
        壊れた家のカギを手に入れた,
        壊れた家のドアを開けた,
        かくれんぼ中の男の子1を見つけた,
        かくれんぼクエストをクリアした,
        ひみつきちの仕掛けをクリアした,
        ねこじゃらしを手に入れた,
        白ネコにねこじゃらしを使った,
        黒ネコにねこじゃらしを使った,
        茶ネコにねこじゃらしを使った,
        家ネコにねこじゃらしを使った,
        入れ歯を手に入れた,
        入れ歯を渡した,
        森の魔物の話を聞いた,
        森の魔物の話を村長に話した,
        ハシゴの情報を聞く,
        木材を手に入れた,
        ハシゴを手に入れた,
        ハシゴを使った,
        金の彫像を手に入れた,
        金の彫像を渡した,
        呪われた剣を装備した,
        呪いを解いてもらった,
        はがねの剣を手に入れた,
        剣士にはがねの剣を渡した,
    };
};

} // namespace qh
