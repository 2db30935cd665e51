#pragma once
#include "engine/dialogue/Ast.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qh::dialogue {

struct ParseResult {
    std::unique_ptr<Program> program; // none when there were errors
    std::vector<std::string> errors;  // "file:line: message", in the order found
    bool Ok() const { return program != nullptr; }
};

// .yarn text -> Program. Line based: option bodies are the lines indented deeper than their "->";
// everything else ignores indentation. After parsing, checks what can be checked before running:
// unique titles, jump/detour targets, declared variables.
class YarnParser {
public:
    static ParseResult Parse(std::string_view source, std::string fileName);

private:
    struct SourceLine {
        int number = 0;
        int indent = 0;
        std::string_view text; // without indentation and trailing whitespace
        bool Blank() const { return text.empty(); }
        bool Comment() const { return text.substr(0, 2) == "//"; }
    };
    enum class Stop { EndOfNode, Terminator, Dedent };
    enum class Headers { Ok, NoTitle, NoBody };

    YarnParser(std::string_view source, std::string fileName);
    void SplitLines(std::string_view source);
    void Error(int line, const std::string& message);
    bool AtEnd() const { return _i >= _lines.size(); }

    void ParseFile();
    void ParseNode();
    Headers ParseHeaders(Block& block);
    Stop ParseStatements(int parentIndent, StatementList& out);
    void ParseStatement(int parentIndent, StatementList& out);
    void ParseIf(int parentIndent, std::string_view condition, StatementList& out);
    void ParseOptions(StatementList& out);
    ExpressionPtr ParseCondition(std::string_view text, int line);
    bool PrecededByBlank() const;
    std::string_view TerminatorKeyword(const SourceLine& line) const;

    void Validate();
    void CheckVariables(const Expression* e, int line);
    void CheckVariables(const TextTemplate& t, int line);
    void CheckVariables(const LineContent& c, int line);
    void CheckStatements(const StatementList& list, Block& block);

    static constexpr int kMaxNesting = 64;

    std::string _file;
    int _nesting = 0;
    std::vector<SourceLine> _lines;
    size_t _i = 0;
    std::vector<std::string> _errors;
    std::unique_ptr<Program> _program = std::make_unique<Program>();
    std::set<std::string> _declared;
};

} // namespace qh::dialogue
