#pragma once
#include "engine/dialogue/Expression.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qh::dialogue {

// Text with {expression} parts, as in lines, options and command arguments.
struct TextTemplate {
    struct Part {
        std::string text; // used when expr is empty
        ExpressionPtr expr;
    };
    std::vector<Part> parts;

    bool Empty() const { return parts.empty(); }
    // Throws EvalError.
    std::string Render(const ExpressionContext& ctx) const;
};

struct Statement;
using StatementList = std::vector<Statement>;

// What a line and an option share: speaker, text, condition, tags.
struct LineContent {
    std::string speaker; // empty: narration
    TextTemplate text;
    ExpressionPtr condition; // optional "<<if ...>>" at the end
    std::vector<std::string> tags;
};

struct LineStmt {
    LineContent content;
};
struct Option {
    LineContent content;
    StatementList body;
    int line = 0;
};
struct OptionsStmt {
    std::vector<Option> options;
};
struct IfStmt {
    struct Clause {
        ExpressionPtr condition; // empty for <<else>>
        StatementList body;
    };
    std::vector<Clause> clauses;
};
struct SetStmt {
    enum class Mode { Assign, Add, Subtract };
    std::string variable;
    Mode mode = Mode::Assign;
    ExpressionPtr value;
};
struct DeclareStmt {
    std::string variable;
    ExpressionPtr value;
    std::optional<Value::Type> type;
};
struct JumpStmt {
    std::string target;
};
struct DetourStmt {
    std::string target;
};
struct ReturnStmt {};
struct StopStmt {};
struct CommandStmt {
    std::string name;
    std::vector<TextTemplate> args;
};

struct Statement {
    int line = 0;
    std::variant<LineStmt, OptionsStmt, IfStmt, SetStmt, DeclareStmt, JumpStmt, DetourStmt, ReturnStmt,
                 StopStmt, CommandStmt>
        node;
};

// A Yarn node: the flowchart's block.
struct Block {
    std::string title;
    std::map<std::string, std::string> headers; // every header, title included
    StatementList body;
    std::string file;
    int line = 0; // of the title header
    // Every jump/detour target anywhere in the body, first mention first, no repeats.
    std::vector<std::string> connected;
};

// A parsed .yarn file.
struct Program {
    std::vector<std::unique_ptr<Block>> blocks; // in file order
    std::vector<std::string> fileTags;
    std::vector<const DeclareStmt*> declarations; // point into the blocks' bodies

    const Block* Find(std::string_view title) const;
};

} // namespace qh::dialogue
