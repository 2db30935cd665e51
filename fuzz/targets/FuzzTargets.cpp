/*
 * Keeps the table from target names to run functions. FindTarget searches it in order and returns
 * a pointer into it, or null for an unknown name.
 */
#include "fuzz/targets/FuzzTargets.h"

#include "engine/core/Log.h"

namespace qh::fuzz {

const std::vector<FuzzTarget>& AllTargets() {
    // Built on first use and constant afterwards, so pointers from FindTarget stay valid.
    static const std::vector<FuzzTarget> targets = {
        {"save_text", RunSaveText},
        {"quest_stream", RunQuestStream},
        {"save_json", RunSaveJson},
        {"dialogue", RunDialogue},
        {"map", RunMap},
        {"ui_layout", RunUiLayout},
        {"hint_csv", RunHintCsv},
        {"input_lines", RunInputLines},
    };
    return targets;
}

const FuzzTarget* FindTarget(std::string_view name) {
    for (auto& t : AllTargets())
        if (name == t.name)
            return &t;
    return nullptr;
}

void QuietLog() {
    Log::SetStderrLevel(LogLevel::Error);
    Log::CloseFile();
}

} // namespace qh::fuzz
