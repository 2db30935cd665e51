/*
 * Loads arbitrary bytes as a dialogue script and executes each block it yields. One Reader acts as
 * both say and menu handler and answers from inside the call, so blocks advance without waiting
 * for a player.
 */
#include "fuzz/targets/FuzzTargets.h"

#include "engine/dialogue/Ast.h"
#include "engine/dialogue/Flowchart.h"
#include "engine/dialogue/MenuHandler.h"
#include "engine/dialogue/SayHandler.h"

#include <string>

namespace qh::fuzz {
namespace {

// Reads every line at once and always takes the last option, so blocks run to their end.
class Reader : public dialogue::SayHandler, public dialogue::MenuHandler {
public:
    void Say(const dialogue::DialogueLine&, std::function<void()> next) override {
        // Ends scripts that loop: the count is shared by all blocks of one input, and from the
        // 2000th line on next is not called.
        if (++_lines < kMaxLines)
            next();
    }
    void ShowMenu(const std::vector<dialogue::MenuOption>& options, std::function<bool(size_t)> choose) override {
        // Counts down without wrapping below zero, and an option that choose refuses leads to the
        // one before it.
        for (size_t i = options.size(); i-- > 0;)
            if (choose(i))
                return;
    }

private:
    static constexpr int kMaxLines = 2000;
    int _lines = 0;
};

} // namespace

void RunDialogue(std::string_view data) {
    dialogue::Flowchart chart("Fuzz");
    Reader reader;
    chart.SetSayHandler(&reader);
    chart.SetMenuHandler(&reader);
    if (!chart.Load(data, "fuzz.yarn"))
        return;
    for (const dialogue::Block* block : chart.Blocks()) {
        chart.ExecuteBlock(block);
        chart.StopAllBlocks();
    }
}

} // namespace qh::fuzz
