#pragma once
// What the title's progress loader gives at one of its stops: the quests and the items of every
// step up to it, for demo tests that start from a stop.
#include "game/save/GameData.h"
#include "game/ui/TitleSceneManager.h"

#include <optional>

namespace qh::testing {

// No stop: every step, the last one (which has no stop of its own) included.
inline GameData LoaderProgressAt(std::optional<double> stop) {
    GameData data;
    for (const auto& step : TitleSceneManager::TestProgressSteps()) {
        if (stop && (!step.stop || *step.stop > *stop))
            break;
        TitleSceneManager::ApplyProgressStep(step, data);
    }
    return data;
}

} // namespace qh::testing
