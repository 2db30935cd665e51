/*
 * Maps story progress to a row of the hint table. CheckProgress walks the quest chain and yields
 * an index, and Row fetches the entity at that position. The chain position and the table row are
 * the same number, so the quest list, the constants and the CSV rows have to change together.
 */
#include "game/ui/HintGenerator.h"

#include "engine/core/Log.h"
#include "game/save/GameData.h"
#include "game/save/QuestName.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/Hint.h"

namespace qh {

const std::array<const char*, 68>& HintGenerator::Chain() {
    using Q = QuestName;
    // The order matters: position n is both the n-th quest tested and the row of its hint.
    // Inserting a quest shifts the rows of all later ones and the value CLEAR needs.
    static const std::array<const char*, 68> chain = {
        Q::宿のカギを手に入れた,
        Q::自宅のドアを開けた,
        Q::つり名人と話した,
        Q::つりざおをもらう許可を得た,
        Q::つりざおを手に入れた,
        Q::つりの極意を聞いた,
        Q::魚を釣った,
        Q::魚クエストを受けた,
        Q::魚を渡した,
        Q::旦那さんが家に帰った,
        Q::大工から霧のヒントを貰う,
        Q::神父から古い言い伝えを聞いた,
        Q::古い言い伝えを村長に話した,
        Q::盗賊と闇商人の会話を聞いた,
        Q::かくれんぼクエストを受けた,
        Q::かくれんぼ中の女の子2を見つけた,
        Q::家に帰ってきたおじいさんと話した,
        Q::監視人と会った,
        Q::スイカを手に入れた,
        Q::オノを手に入れた,
        Q::木を切った,
        Q::フシギノコを手に入れた,
        Q::空きビンを手に入れた,
        Q::キレイな水を手に入れた,
        Q::森の釣りポイントを調べた,
        Q::ミミズの情報を聞いた,
        Q::ミミズを手に入れた,
        Q::池のヌシを手に入れた,
        Q::メモ1を見た,
        Q::メモ2を見た,
        Q::メモ3を見た,
        Q::キレイな水を釜に入れた,
        Q::フシギノコを釜に入れた,
        Q::スイカを釜に入れた,
        Q::池のヌシを釜に入れた,
        Q::かくれんぼ中の女の子1を見つけた,
        Q::マッチを手に入れた,
        Q::薪に火をつけた,
        Q::怪しいクスリを手に入れた,
        Q::ニワトリに怪しいクスリを飲ませる,
        Q::カゼぐすりクエストを受けた,
        Q::カゼぐすりの材料を聞いた,
        Q::やくそうを手に入れた,
        Q::りんごを手に入れた,
        Q::カゼぐすりを手に入れた,
        Q::カゼぐすりを渡した,
        Q::壊れた家のことを聞いた,
        Q::壊れた家のカギを手に入れた,
        Q::壊れた家のドアを開けた,
        Q::かくれんぼ中の男の子1を見つけた,
        Q::かくれんぼクエストをクリアした,
        Q::ひみつきちの仕掛けをクリアした,
        Q::ねこじゃらしを手に入れた,
        Q::白ネコにねこじゃらしを使った,
        Q::黒ネコにねこじゃらしを使った,
        Q::茶ネコにねこじゃらしを使った,
        Q::家ネコにねこじゃらしを使った,
        Q::入れ歯を手に入れた,
        Q::入れ歯を渡した,
        Q::森の魔物の話を村長に話した,
        Q::ハシゴの情報を聞く,
        Q::木材を手に入れた,
        Q::ハシゴを手に入れた,
        Q::ハシゴを使った,
        Q::金の彫像を手に入れた,
        Q::金の彫像を渡した,
        Q::呪いを解いてもらった,
        Q::剣士にはがねの剣を渡した,
    };
    return chain;
}

// Stops at the first gap, whatever was completed after it: with quests 0, 1, 2 and 5 done the
// result is 3. With 0 to 66 done, the last quest gives 67 while open and 68 (CLEAR) once
// completed.
int HintGenerator::CheckProgress(const GameData& progress) {
    const auto& chain = Chain();
    for (int n = 0; n < CLEAR - 1; ++n)
        if (!progress.HasCompletedQuest(chain[n]))
            return n;
    return progress.HasCompletedQuest(chain[CLEAR - 1]) ? CLEAR : CLEAR - 1;
}

// Returns a copy, so the caller's entity stays valid after the table is unloaded. An index outside
// the table gives id 0 and empty texts.
HintEntity HintGenerator::Row(int index) {
    const auto& rows = Hint::Entity().Entities;
    if (index < 0 || index >= (int)rows.size()) {
        Log::Error("hint row " + std::to_string(index) + " is missing");
        return {};
    }
    return rows[index];
}

HintEntity HintGenerator::Generate(const GameData& progress) const {
    return Row(CheckProgress(progress));
}

HintEntity HintGenerator::Generate() const {
    SaveDataManager* save = SaveDataManager::Instance();
    // Without a save manager there is no progress to test, so the error row is used.
    if (!save)
        return Error();
    return Generate(save->GameData());
}

HintEntity HintGenerator::Error() const {
    return Row(ERROR);
}

HintEntity HintGenerator::Leave() const {
    return Row(LEAVE);
}

} // namespace qh
