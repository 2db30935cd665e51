#pragma once
#include "game/ui/HintEntity.h"

#include <array>

namespace qh {

class GameData;

// Picks the hint for the player's progress: the first quest of the story chain not yet completed.
class HintGenerator {
public:
    static constexpr int CLEAR = 68;
    static constexpr int ERROR = 78;
    static constexpr int LEAVE = 79;
    // Quests 0-66 of the chain are tested in order; quest 67 decides between its hint and CLEAR.
    static const std::array<const char*, 68>& Chain();

    // The row for the live progress record.
    HintEntity Generate() const;
    HintEntity Generate(const GameData& progress) const;
    HintEntity Error() const;
    HintEntity Leave() const;

    static int CheckProgress(const GameData& progress);
    // The row of the hint table, or an empty entity (logged) when the table lacks it.
    static HintEntity Row(int index);
};

} // namespace qh
