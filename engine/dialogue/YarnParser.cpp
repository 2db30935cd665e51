/*
 * Builds a Program in two steps: a recursive descent over lines split beforehand, then checks over
 * the finished tree. The parse methods share _i, the current line, and move it past what they
 * consume; ParseStatements leaves it on the line that stopped it, for its caller to judge. A
 * syntax error is caught near its statement, given a line number and collected, so one run can
 * report several. A program is returned only when no error was collected. The lines are views into
 * the source text, which must stay alive until parsing is done.
 */
#include "engine/dialogue/YarnParser.h"

#include "engine/dialogue/ExpressionParser.h"
#include "engine/dialogue/YarnLexer.h"

#include <algorithm>
#include <functional>
#include <map>

namespace qh::dialogue {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// "keyword rest" of a command's inside.
std::pair<std::string_view, std::string_view> SplitKeyword(std::string_view inner) {
    inner = YarnLexer::Trim(inner);
    size_t n = 0;
    while (n < inner.size() && !IsSpace(inner[n]))
        ++n;
    return {inner.substr(0, n), YarnLexer::Trim(inner.substr(n))};
}

// "$name" at the start of s; sets `rest` to what follows.
std::string ParseVariableName(std::string_view s, std::string_view& rest) {
    if (s.empty() || s[0] != '$')
        throw SyntaxError("expected a $variable");
    size_t n = 1;
    // The name ends at the first byte that IsNameByte refuses, not at a blank.
    while (n < s.size() && ExpressionParser::IsNameByte(s[n]))
        ++n;
    if (n == 1)
        throw SyntaxError("'$' without a variable name");
    rest = YarnLexer::Trim(s.substr(n));
    // The '$' is dropped. SetStmt and DeclareStmt both hold the name in this form, so that
    // _declared can match one with the other.
    return std::string(s.substr(1, n - 1));
}

// Thrown past the nesting limit; the rest of that node is skipped, its other errors would only
// repeat this one.
struct NestingTooDeep {
    // Not derived from SyntaxError, so the handlers in ParseStatement and ParseIf let it pass and
    // it unwinds to ParseNode.
    int line;
};

bool StartsWithWord(std::string_view s, std::string_view word) {
    // The word must end the text or be followed by a blank, so "total" does not start with the
    // word "to".
    return s.substr(0, word.size()) == word && (s.size() == word.size() || IsSpace(s[word.size()]));
}

SetStmt ParseSet(std::string_view args) {
    SetStmt set;
    std::string_view rest;
    set.variable = ParseVariableName(args, rest);
    if (rest.substr(0, 2) == "+=") {
        set.mode = SetStmt::Mode::Add;
        rest = rest.substr(2);
    } else if (rest.substr(0, 2) == "-=") {
        set.mode = SetStmt::Mode::Subtract;
        rest = rest.substr(2);
    } else if (rest.substr(0, 1) == "=" && rest.substr(0, 2) != "==") {
        // "==" was ruled out in the condition, so a comparison such as "$a == 1" is reported and
        // not taken as an assignment of "= 1".
        rest = rest.substr(1);
    } else if (StartsWithWord(rest, "to")) {
        rest = rest.substr(2);
    } else {
        throw SyntaxError("expected 'to', '=', '+=' or '-=' after $" + set.variable);
    }
    set.value = ExpressionParser::Parse(YarnLexer::Trim(rest));
    return set;
}

DeclareStmt ParseDeclare(std::string_view args) {
    static const std::map<std::string_view, Value::Type> types = {
        {"bool", Value::Type::Bool}, {"number", Value::Type::Number}, {"string", Value::Type::String}};
    DeclareStmt d;
    std::string_view rest;
    d.variable = ParseVariableName(args, rest);
    if (rest.substr(0, 1) == "=" && rest.substr(0, 2) != "==")
        rest = rest.substr(1);
    else if (StartsWithWord(rest, "to"))
        rest = rest.substr(2);
    else
        throw SyntaxError("expected '=' or 'to' after $" + d.variable);
    rest = YarnLexer::Trim(rest);
    // A trailing "as <type>"; the words cannot be part of an expression.
    size_t lastSpace = rest.find_last_of(" \t");
    if (lastSpace != std::string_view::npos) {
        std::string_view last = rest.substr(lastSpace + 1);
        std::string_view before = YarnLexer::Trim(rest.substr(0, lastSpace));
        // For "5 as number", `last` is "number" and `before` is "5 as", which leaves "5" as the
        // expression. The blank required in front of "as" keeps a word that merely ends in those
        // letters from matching.
        if (before.size() >= 2 && before.substr(before.size() - 2) == "as" &&
            (before.size() == 2 || IsSpace(before[before.size() - 3]))) {
            auto t = types.find(last);
            if (t == types.end())
                throw SyntaxError("unknown type '" + std::string(last) + "'");
            d.type = t->second;
            rest = YarnLexer::Trim(before.substr(0, before.size() - 2));
        }
    }
    d.value = ExpressionParser::Parse(rest);
    return d;
}

void RequireNoArguments(std::string_view keyword, std::string_view args) {
    if (!args.empty())
        throw SyntaxError("<<" + std::string(keyword) + ">> takes nothing after it");
}

// Lists each target once, in the order first met. Nested bodies append to the same `out`, so a
// duplicate is found across levels too.
void CollectConnected(const StatementList& list, std::vector<std::string>& out) {
    auto add = [&](const std::string& t) {
        for (auto& o : out)
            if (o == t)
                return;
        out.push_back(t);
    };
    for (auto& s : list) {
        if (auto* j = std::get_if<JumpStmt>(&s.node))
            add(j->target);
        else if (auto* d = std::get_if<DetourStmt>(&s.node))
            add(d->target);
        else if (auto* o = std::get_if<OptionsStmt>(&s.node))
            for (auto& opt : o->options)
                CollectConnected(opt.body, out);
        else if (auto* i = std::get_if<IfStmt>(&s.node))
            for (auto& c : i->clauses)
                CollectConnected(c.body, out);
    }
}

// Declarations must be constants: they are set before anything runs.
class ConstantContext : public ExpressionContext {
public:
    // Even a variable declared earlier is refused. EvalError is the type Validate catches around
    // Evaluate, so the message is reported at the line of the declaration.
    std::optional<Value> GetVariable(const std::string& name) const override {
        throw EvalError("the initial value must be a constant, not $" + name);
    }
    Value CallFunction(const std::string& name, const std::vector<Value>&) const override {
        throw EvalError("the initial value must be a constant, not a call of " + name);
    }
};

} // namespace

ParseResult YarnParser::Parse(std::string_view source, std::string fileName) {
    YarnParser p(source, std::move(fileName));
    p.ParseFile();
    // Runs even after syntax errors, so that problems of both kinds show up in one pass. It works
    // on whatever statements could be parsed.
    p.Validate();
    ParseResult r;
    r.errors = std::move(p._errors);
    if (r.errors.empty())
        r.program = std::move(p._program);
    return r;
}

YarnParser::YarnParser(std::string_view source, std::string fileName) : _file(std::move(fileName)) {
    SplitLines(source);
}

void YarnParser::SplitLines(std::string_view src) {
    // Drops a UTF-8 byte order mark, which would otherwise become part of the first line's text.
    if (src.substr(0, 3) == "\xEF\xBB\xBF")
        src.remove_prefix(3);
    int number = 0;
    // The test for number == 0 gives even an empty source one blank line, so _lines is never empty
    // and ParseStatements can take size() - 1. A final newline adds no extra line.
    while (!src.empty() || number == 0) {
        size_t nl = src.find('\n');
        std::string_view raw = src.substr(0, nl);
        src = nl == std::string_view::npos ? std::string_view() : src.substr(nl + 1);
        ++number;
        SourceLine line;
        line.number = number;
        size_t i = 0;
        for (; i < raw.size() && IsSpace(raw[i]); ++i)
            line.indent += raw[i] == '\t' ? 4 : 1;
        raw.remove_prefix(i);
        // Removing '\r' makes files with CRLF line ends read the same, which matters for exact
        // matches such as "===".
        while (!raw.empty() && (IsSpace(raw.back()) || raw.back() == '\r'))
            raw.remove_suffix(1);
        line.text = raw;
        _lines.push_back(line);
        if (nl == std::string_view::npos)
            break;
    }
}

void YarnParser::Error(int line, const std::string& message) {
    _errors.push_back(_file + ":" + std::to_string(line) + ": " + message);
}

void YarnParser::ParseFile() {
    bool seenNode = false;
    while (!AtEnd()) {
        const SourceLine& l = _lines[_i];
        if (l.Blank() || l.Comment()) {
            // '#' lines are file tags only until the first node begins; after that they go to
            // ParseNode like any other line.
            ++_i;
        } else if (!seenNode && l.text[0] == '#') {
            _program->fileTags.emplace_back(YarnLexer::Trim(l.text.substr(1)));
            ++_i;
        } else {
            seenNode = true;
            ParseNode();
        }
    }
}

YarnParser::Headers YarnParser::ParseHeaders(Block& block) {
    // Remembered for errors that concern the whole node, as _i has moved on by the time they are
    // found.
    int first = _lines[_i].number;
    bool hasTitle = false;
    for (; !AtEnd(); ++_i) {
        const SourceLine& l = _lines[_i];
        if (l.Blank() || l.Comment())
            continue;
        if (l.text == "---") {
            ++_i;
            if (hasTitle)
                return Headers::Ok;
            Error(first, "node without a 'title:' header");
            // The body is still there to be read. ParseNode parses it for its errors and then
            // drops the node.
            return Headers::NoTitle;
        }
        if (l.text == "===") {
            // Consumed here so that the next node starts on a fresh line.
            ++_i;
            Error(first, "node without '---' before its body");
            return Headers::NoBody;
        }
        // Splits at the first colon, so a value may contain colons itself: "note: a:b" has the
        // value "a:b".
        size_t colon = l.text.find(':');
        if (colon == std::string_view::npos) {
            Error(l.number, "expected a header 'name: value' or '---'");
            continue;
        }
        std::string key(YarnLexer::Trim(l.text.substr(0, colon)));
        std::string value(YarnLexer::Trim(l.text.substr(colon + 1)));
        if (key == "title") {
            if (hasTitle)
                Error(l.number, "second 'title:' in one node");
            else if (value.empty())
                Error(l.number, "empty title");
            else {
                hasTitle = true;
                block.title = value;
                block.line = l.number;
            }
        }
        block.headers[key] = value;
    }
    Error(first, "headers without '---'");
    return Headers::NoBody;
}

void YarnParser::ParseNode() {
    auto block = std::make_unique<Block>();
    block->file = _file;
    int start = _lines[_i].number;
    Headers headers = ParseHeaders(*block);
    // ParseHeaders has already gone past the "===" or reached the end of the file, so no body is
    // left to parse.
    if (headers == Headers::NoBody)
        return;
    // Goes round again only after a stray terminator; the statements after it are added to the
    // same body.
    while (true) {
        Stop stop;
        try {
            // Indents are never negative, so with -1 as the parent no line counts as a dedent at
            // this level.
            stop = ParseStatements(-1, block->body);
        } catch (const NestingTooDeep& deep) {
            Error(deep.line, "<<if>> and options nest deeper than " + std::to_string(kMaxNesting) +
                                 " levels; the rest of node '" + block->title + "' is skipped");
            // The unwinding has brought _nesting back to 0, so the next node starts afresh once
            // this one's "===" is passed.
            while (!AtEnd() && _lines[_i].text != "===")
                ++_i;
            if (AtEnd())
                break;
            ++_i;
            return;
        }
        // Tested before `stop`, because ParseStatements returns EndOfNode both for "===" and when
        // the lines run out.
        if (AtEnd()) {
            Error(start, "node '" + block->title + "' has no closing '==='");
            break;
        }
        if (stop == Stop::EndOfNode) {
            ++_i;
            break;
        }
        // A stray <<elseif>>, <<else>> or <<endif>>.
        Error(_lines[_i].number, "<<" + std::string(TerminatorKeyword(_lines[_i])) + ">> without <<if>>");
        ++_i;
    }
    if (headers != Headers::Ok)
        return;
    // The first node with a title keeps it. A later one is reported and dropped, so Find has a
    // single candidate for each title.
    for (auto& b : _program->blocks) {
        if (b->title == block->title) {
            Error(block->line,
                  "node title '" + block->title + "' is already used at line " + std::to_string(b->line));
            return;
        }
    }
    _program->blocks.push_back(std::move(block));
}

std::string_view YarnParser::TerminatorKeyword(const SourceLine& line) const {
    if (line.text.substr(0, 2) != "<<")
        return {};
    size_t end = 0;
    try {
        auto [kw, rest] = SplitKeyword(YarnLexer::ExtractCommand(line.text, end));
        if (kw == "elseif" || kw == "else" || kw == "endif")
            return kw;
    } catch (const SyntaxError&) {
    }
    return {};
}

// Appends statements until a line belongs to the caller, and returns with _i still on that line.
// ParseIf, ParseOptions and ParseNode depend on this to look at the line themselves.
YarnParser::Stop YarnParser::ParseStatements(int parentIndent, StatementList& out) {
    // _i may be past the last line here, for example after a "->" that ends the file, hence the
    // min. The node's own body takes the first of the kMaxNesting levels.
    if (_nesting >= kMaxNesting)
        throw NestingTooDeep{_lines[std::min(_i, _lines.size() - 1)].number};
    // The destructor lowers the count on each way out, including when NestingTooDeep passes
    // through.
    struct Nest {
        int& n;
        explicit Nest(int& n) : n(n) { ++n; }
        ~Nest() { --n; }
    } nest(_nesting);
    while (!AtEnd()) {
        const SourceLine& l = _lines[_i];
        if (l.Blank() || l.Comment()) {
            ++_i;
            continue;
        }
        // Comes before the other two tests, so an "<<endif>>" or "===" no deeper than the "->"
        // closes the option body first, and the enclosing level then sees the same line again.
        if (l.indent <= parentIndent)
            return Stop::Dedent;
        if (l.text == "===")
            return Stop::EndOfNode;
        if (!TerminatorKeyword(l).empty())
            return Stop::Terminator;
        ParseStatement(parentIndent, out);
    }
    return Stop::EndOfNode;
}

void YarnParser::ParseStatement(int parentIndent, StatementList& out) {
    const SourceLine& l = _lines[_i];
    try {
        if (l.text.substr(0, 2) == "->") {
            ParseOptions(out);
            return;
        }
        Statement st;
        st.line = l.number;
        if (l.text.substr(0, 2) != "<<") {
            // Moves on before parsing, so that a failing line is not read a second time.
            ++_i;
            LineStmt line{YarnLexer::ParseLineContent(l.text)};
            if (line.content.text.Empty())
                throw SyntaxError("line without text");
            st.node = std::move(line);
            out.push_back(std::move(st));
            return;
        }
        size_t end = 0;
        std::string_view inner = YarnLexer::ExtractCommand(l.text, end);
        // ParseTrailer accepts a // comment and returns no tags for it, so comments may follow a
        // command but tags may not.
        if (!YarnLexer::ParseTrailer(l.text.substr(end)).empty())
            throw SyntaxError("#tags cannot follow a command");
        auto [kw, args] = SplitKeyword(inner);
        if (kw.empty())
            throw SyntaxError("empty command '<<>>'");
        // Handled before _i moves on, because ParseIf takes its line number from the current line.
        if (kw == "if") {
            ParseIf(parentIndent, args, out);
            return;
        }
        ++_i;
        if (kw == "set") {
            st.node = ParseSet(args);
        } else if (kw == "declare") {
            st.node = ParseDeclare(args);
        } else if (kw == "jump" || kw == "detour") {
            if (args.empty())
                throw SyntaxError("<<" + std::string(kw) + ">> needs a node title");
            if (kw == "jump")
                st.node = JumpStmt{std::string(args)};
            else
                st.node = DetourStmt{std::string(args)};
        } else if (kw == "return") {
            RequireNoArguments(kw, args);
            st.node = ReturnStmt{};
        } else if (kw == "stop") {
            RequireNoArguments(kw, args);
            st.node = StopStmt{};
        } else {
            // A keyword not matched above becomes a command and its name is not checked here.
            // Terminators do not get this far, as ParseStatements stops at them.
            st.node = CommandStmt{std::string(kw), YarnLexer::ParseArguments(args)};
        }
        out.push_back(std::move(st));
    } catch (const SyntaxError& e) {
        Error(l.number, e.what());
        // Some errors are thrown before _i has moved. Without this step ParseStatements would meet
        // the same line forever; without the test a line already consumed would cost the next one
        // as well.
        if (_i < _lines.size() && &_lines[_i] == &l)
            ++_i;
    }
}

// Each branch is parsed with the caller's parentIndent, so indentation inside the branches is
// free, while a dedent that ends an enclosing option body also ends the <<if>>.
void YarnParser::ParseIf(int parentIndent, std::string_view condition, StatementList& out) {
    Statement st;
    st.line = _lines[_i].number;
    IfStmt ifs;
    ifs.clauses.push_back({ParseCondition(condition, st.line), {}});
    ++_i;
    bool hasElse = false;
    while (true) {
        Stop stop = ParseStatements(parentIndent, ifs.clauses.back().body);
        // The unfinished statement is still added below, so Validate also covers the lines read so
        // far.
        if (stop != Stop::Terminator) {
            Error(st.line, "<<if>> without <<endif>>");
            break;
        }
        const SourceLine& l = _lines[_i];
        size_t end = 0;
        // Cannot throw here: TerminatorKeyword has already extracted the command from this same
        // line.
        auto [kw, args] = SplitKeyword(YarnLexer::ExtractCommand(l.text, end));
        ++_i;
        try {
            if (!YarnLexer::ParseTrailer(l.text.substr(end)).empty())
                throw SyntaxError("#tags cannot follow a command");
            if (kw == "endif") {
                RequireNoArguments(kw, args);
                break;
            }
            if (hasElse)
                throw SyntaxError("<<" + std::string(kw) + ">> after <<else>>");
            if (kw == "else") {
                RequireNoArguments(kw, args);
                hasElse = true;
                // A null condition marks the <<else>> branch; CheckVariables accepts null for this
                // reason.
                ifs.clauses.push_back({nullptr, {}});
            } else {
                ifs.clauses.push_back({ParseCondition(args, l.number), {}});
            }
        } catch (const SyntaxError& e) {
            Error(l.number, e.what());
            // A faulty <<endif>> still closes the block. Otherwise the lines after it would be
            // taken into the branch, and a missing <<endif>> reported on top.
            if (kw == "endif")
                break;
            ifs.clauses.push_back({nullptr, {}}); // keep parsing the branch's lines
        }
    }
    st.node = std::move(ifs);
    out.push_back(std::move(st));
}

// A broken condition is reported and read as false, so the branch's lines are still checked.
ExpressionPtr YarnParser::ParseCondition(std::string_view text, int line) {
    try {
        return ExpressionParser::Parse(text);
    } catch (const SyntaxError& e) {
        Error(line, e.what());
        auto never = std::make_unique<Expression>();
        never->literal = false;
        return never;
    }
}

// Comment lines are looked through, so a blank line followed by a comment still separates two
// option groups. With nothing but comments above, the answer is no.
bool YarnParser::PrecededByBlank() const {
    for (size_t j = _i; j-- > 0;) {
        if (_lines[j].Comment())
            continue;
        return _lines[j].Blank();
    }
    return false;
}

void YarnParser::ParseOptions(StatementList& out) {
    Statement st;
    st.line = _lines[_i].number;
    OptionsStmt group;
    // The first "->" sets the indentation that the later options of the group must match exactly.
    const int indent = _lines[_i].indent;
    while (true) {
        const SourceLine& l = _lines[_i];
        Option opt;
        opt.line = l.number;
        try {
            opt.content = YarnLexer::ParseLineContent(l.text.substr(2));
            if (opt.content.text.Empty())
                throw SyntaxError("option without text");
        } catch (const SyntaxError& e) {
            // The option is kept despite the error, so its body is still parsed and the options
            // after it stay in the group.
            Error(l.number, e.what());
        }
        ++_i;
        Stop stop = ParseStatements(indent, opt.body);
        group.options.push_back(std::move(opt));
        // Only a dedent can lead to another option of this group. After the other stops, the
        // current line is for the caller to handle.
        if (stop != Stop::Dedent || AtEnd())
            break;
        const SourceLine& next = _lines[_i];
        // A blank line or any other statement ends the group.
        if (next.indent != indent || next.text.substr(0, 2) != "->" || PrecededByBlank())
            break;
    }
    st.node = std::move(group);
    out.push_back(std::move(st));
}

// --- checks after parsing ----------------------------------------------------------------------

void YarnParser::CheckVariables(const Expression* e, int line) {
    // Null stands for a plain text part, a line without a condition, or an <<else>> branch.
    if (!e)
        return;
    std::vector<const Expression*> vars;
    e->CollectVariables(vars);
    for (auto* v : vars)
        if (!_declared.count(v->name))
            Error(line, "undeclared variable $" + v->name);
}

void YarnParser::CheckVariables(const TextTemplate& t, int line) {
    for (auto& p : t.parts)
        CheckVariables(p.expr.get(), line);
}

void YarnParser::CheckVariables(const LineContent& c, int line) {
    CheckVariables(c.text, line);
    CheckVariables(c.condition.get(), line);
}

// Walks nested bodies as well. Statement kinds without a case here, such as <<declare>>, have
// nothing to check at this stage.
void YarnParser::CheckStatements(const StatementList& list, Block& block) {
    for (auto& s : list) {
        std::visit(
            [&](auto& n) {
                using T = std::decay_t<decltype(n)>;
                if constexpr (std::is_same_v<T, LineStmt>) {
                    CheckVariables(n.content, s.line);
                } else if constexpr (std::is_same_v<T, OptionsStmt>) {
                    for (auto& o : n.options) {
                        CheckVariables(o.content, o.line);
                        CheckStatements(o.body, block);
                    }
                } else if constexpr (std::is_same_v<T, IfStmt>) {
                    for (auto& c : n.clauses) {
                        // Conditions are reported at the line of the <<if>>, even when they belong
                        // to an <<elseif>>.
                        CheckVariables(c.condition.get(), s.line);
                        CheckStatements(c.body, block);
                    }
                } else if constexpr (std::is_same_v<T, SetStmt>) {
                    if (!_declared.count(n.variable))
                        Error(s.line, "undeclared variable $" + n.variable);
                    CheckVariables(n.value.get(), s.line);
                } else if constexpr (std::is_same_v<T, JumpStmt> || std::is_same_v<T, DetourStmt>) {
                    // All blocks are in place by now, so a jump may name a node that comes later
                    // in the file.
                    if (!_program->Find(n.target))
                        Error(s.line, "no node titled '" + n.target + "'");
                } else if constexpr (std::is_same_v<T, CommandStmt>) {
                    for (auto& a : n.args)
                        CheckVariables(a, s.line);
                }
            },
            s.node);
    }
}

void YarnParser::Validate() {
    // Declarations count for the whole file, wherever they stand.
    std::map<std::string, int> declaredAt;
    // A std::function, so that the lambda can call itself for nested bodies.
    std::function<void(const StatementList&)> collect = [&](const StatementList& list) {
        for (auto& s : list) {
            if (auto* d = std::get_if<DeclareStmt>(&s.node)) {
                // emplace leaves an existing entry alone, so each repeat is reported against the
                // first declaration.
                auto [it, fresh] = declaredAt.emplace(d->variable, s.line);
                if (!fresh) {
                    Error(s.line,
                          "$" + d->variable + " is already declared at line " + std::to_string(it->second));
                    continue;
                }
                try {
                    Value v = d->value->Evaluate(ConstantContext());
                    if (d->type && v.type() != *d->type)
                        throw EvalError("$" + d->variable + " is declared as " +
                                        std::string(Value::TypeName(*d->type)) + " but its value is a " +
                                        std::string(Value::TypeName(v.type())));
                    // Reached only when the value is a constant of the right type. After a failed
                    // declaration, uses of the variable are reported as undeclared too.
                    _declared.insert(d->variable);
                    // Points into the statement tree. The blocks live on the heap, so moving the
                    // Program keeps the pointer valid, but the statement lists must not grow or
                    // shrink from here on.
                    _program->declarations.push_back(d);
                } catch (const EvalError& e) {
                    Error(s.line, e.what());
                }
            } else if (auto* o = std::get_if<OptionsStmt>(&s.node)) {
                for (auto& opt : o->options)
                    collect(opt.body);
            } else if (auto* i = std::get_if<IfStmt>(&s.node)) {
                for (auto& c : i->clauses)
                    collect(c.body);
            }
        }
    };
    for (auto& b : _program->blocks)
        collect(b->body);
    // Needs a loop of its own: _declared must be complete for all blocks before any use is
    // checked.
    for (auto& b : _program->blocks) {
        CheckStatements(b->body, *b);
        CollectConnected(b->body, b->connected);
    }
}

} // namespace qh::dialogue
