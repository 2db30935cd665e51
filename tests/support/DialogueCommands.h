#pragma once
// The scene operations a dialogue calls: every <<Command>> in every branch and option body.
#include "engine/dialogue/Ast.h"
#include "engine/dialogue/Flowchart.h"

#include <string>
#include <utility>
#include <vector>

namespace qh::testing {

inline void CollectCommands(const dialogue::StatementList& list, std::vector<std::pair<std::string, int>>& out) {
    for (auto& st : list) {
        if (auto* c = std::get_if<dialogue::CommandStmt>(&st.node))
            out.emplace_back(c->name, st.line);
        else if (auto* i = std::get_if<dialogue::IfStmt>(&st.node))
            for (auto& clause : i->clauses)
                CollectCommands(clause.body, out);
        else if (auto* o = std::get_if<dialogue::OptionsStmt>(&st.node))
            for (auto& option : o->options)
                CollectCommands(option.body, out);
    }
}

// (command, line) of every command of every block.
inline std::vector<std::pair<std::string, int>> DialogueCommands(const dialogue::Flowchart& flowchart) {
    std::vector<std::pair<std::string, int>> calls;
    for (const dialogue::Block* b : flowchart.Blocks())
        CollectCommands(b->body, calls);
    return calls;
}

} // namespace qh::testing
