#pragma once
#include <string_view>
#include <vector>

namespace qh::fuzz {

// One reader of outside input, run on arbitrary bytes. A target returns normally for every input
// it refuses with its own error; a crash, a hang or a sanitizer report is a finding.
struct FuzzTarget {
    const char* name;
    void (*run)(std::string_view data);
};

const std::vector<FuzzTarget>& AllTargets();
const FuzzTarget* FindTarget(std::string_view name);
// Log lines below errors off: a refused input is the common case and says so in every run.
void QuietLog();

void RunSaveText(std::string_view data);
void RunQuestStream(std::string_view data);
void RunSaveJson(std::string_view data);
void RunDialogue(std::string_view data);
void RunMap(std::string_view data);
void RunUiLayout(std::string_view data);
void RunHintCsv(std::string_view data);
void RunInputLines(std::string_view data);

} // namespace qh::fuzz
