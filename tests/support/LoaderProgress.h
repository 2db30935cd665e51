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
    using Kind = TitleSceneManager::ProgressChange::Kind;
    for (const auto& step : TitleSceneManager::TestProgressSteps()) {
        if (stop && (!step.stop || *step.stop > *stop))
            break;
        for (const auto& change : step.changes) {
            if (change.kind == Kind::Reset)
                data.Reset();
            else if (change.kind == Kind::Quest)
                data.CompleteQuest(change.name);
            else if (change.kind == Kind::AddItem)
                data.AddItem(change.name);
            else
                data.RemoveItem(change.name);
        }
    }
    return data;
}

} // namespace qh::testing
