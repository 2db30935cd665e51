/*
 * Turns expression text into a tree in two passes. The constructor splits the whole text into
 * tokens, then a chain of functions from ParseLogic down to ParseAtom consumes them through the
 * shared position _pos. Each binary level asks the next tighter one for its operands and folds
 * them into nodes, so precedence lies in which function calls which. ParseAtom returns to
 * ParseLogic for parentheses and call arguments, which makes the chain recursive; _depth bounds
 * that. Errors leave as SyntaxError, and no partial tree is returned.
 */
#include "engine/dialogue/ExpressionParser.h"

#include "engine/core/StdCompat.h"

#include <charconv>
#include <map>

namespace qh::dialogue {
namespace {

using Op = Expression::Op;

// Spellings that share a meaning map to one Op. Matching is case-sensitive, so "AND" is an
// ordinary name. "-" is listed only as Subtract; ParseUnary turns it into Negate.
const std::map<std::string_view, Op>& Operators() {
    static const std::map<std::string_view, Op> ops = {
        {"and", Op::And},         {"&&", Op::And},   {"or", Op::Or},        {"||", Op::Or},
        {"xor", Op::Xor},         {"^", Op::Xor},    {"==", Op::Equal},     {"is", Op::Equal},
        {"!=", Op::NotEqual},     {"<", Op::Less},   {"<=", Op::LessEqual}, {">", Op::Greater},
        {">=", Op::GreaterEqual}, {"+", Op::Add},    {"-", Op::Subtract},   {"*", Op::Multiply},
        {"/", Op::Divide},        {"%", Op::Modulo}, {"!", Op::Not},        {"not", Op::Not},
    };
    return ops;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

ExpressionPtr MakeBinary(Op op, ExpressionPtr l, ExpressionPtr r) {
    auto e = std::make_unique<Expression>();
    e->kind = Expression::Kind::Binary;
    e->op = op;
    e->operands.push_back(std::move(l));
    e->operands.push_back(std::move(r));
    return e;
}

// Kind and op keep their defaults, Literal and None.
ExpressionPtr MakeLiteral(Value v) {
    auto e = std::make_unique<Expression>();
    e->literal = std::move(v);
    return e;
}

} // namespace

bool ExpressionParser::IsNameByte(char c) {
    // Plain char may be signed, which would make UTF-8 bytes negative and fail the 0x80
    // comparison.
    auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' ||
           c == '.';
}

// The whole text must form one expression: after "1 2" yields the literal 1, the leftover 2 is an
// error.
ExpressionPtr ExpressionParser::Parse(std::string_view text) {
    ExpressionParser p(text);
    if (p.Peek().kind == Token::Kind::End)
        throw SyntaxError("empty expression");
    auto e = p.ParseLogic();
    if (p.Peek().kind != Token::Kind::End)
        throw SyntaxError("unexpected '" + p.Peek().text + "' in expression");
    return e;
}

ExpressionParser::ExpressionParser(std::string_view text) {
    Tokenize(text);
}

// Digits are tested before name bytes because IsNameByte accepts digits too. Only spaces and tabs
// are skipped; a line break is an unexpected character. Numbers carry no sign, so "3-2" gives
// three tokens and the parser decides what "-" means.
void ExpressionParser::Tokenize(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (IsDigit(c)) {
            size_t start = i;
            while (i < s.size() && IsDigit(s[i]))
                ++i;
            // A dot belongs to the number only when a digit follows. "1." therefore stops after
            // the 1 and is refused below as a bad number, as are "2x" and "1.2.3".
            if (i + 1 < s.size() && s[i] == '.' && IsDigit(s[i + 1])) {
                ++i;
                while (i < s.size() && IsDigit(s[i]))
                    ++i;
            }
            if (i < s.size() && IsNameByte(s[i]))
                throw SyntaxError("bad number '" + std::string(s.substr(start, i + 1 - start)) + "'");
            Token t{Token::Kind::Number, std::string(s.substr(start, i - start))};
            // from_chars ignores the locale, so the decimal separator is a dot on every machine.
            std::from_chars(t.text.data(), t.text.data() + t.text.size(), t.number);
            _tokens.push_back(std::move(t));
        } else if (c == '"') {
            std::string str;
            ++i;
            while (true) {
                if (i >= s.size())
                    throw SyntaxError("unterminated string");
                if (s[i] == '"')
                    break;
                if (s[i] == '\\') {
                    if (i + 1 >= s.size())
                        throw SyntaxError("unterminated string");
                    char n = s[i + 1];
                    if (n != '"' && n != '\\')
                        throw SyntaxError(std::string("unknown escape \\") + n + " in string");
                    str += n;
                    i += 2;
                } else {
                    str += s[i++];
                }
            }
            ++i;
            _tokens.push_back({Token::Kind::String, std::move(str)});
        } else if (c == '$') {
            // The token holds the name without '$'.
            size_t start = ++i;
            while (i < s.size() && IsNameByte(s[i]))
                ++i;
            if (i == start)
                throw SyntaxError("'$' without a variable name");
            _tokens.push_back({Token::Kind::Variable, std::string(s.substr(start, i - start))});
        } else if (IsNameByte(c)) {
            // Keywords, true, false and function names all become Name tokens here; the parser
            // tells them apart later.
            size_t start = i;
            while (i < s.size() && IsNameByte(s[i]))
                ++i;
            _tokens.push_back({Token::Kind::Name, std::string(s.substr(start, i - start))});
        } else {
            // Two-character symbols go first, otherwise "<=" would split into "<" and a stray "=".
            // A single "=", "&" or "|" is refused.
            std::string_view two = s.substr(i, 2);
            if (two == "&&" || two == "||" || two == "==" || two == "!=" || two == "<=" || two == ">=") {
                _tokens.push_back({Token::Kind::Symbol, std::string(two)});
                i += 2;
            } else if (std::string_view("^<>+-*/%!(),").find(c) != std::string_view::npos) {
                _tokens.push_back({Token::Kind::Symbol, std::string(1, c)});
                ++i;
            } else {
                throw SyntaxError(std::string("unexpected character '") + c + "' in expression");
            }
        }
    }
    // Operator chains build trees as deep as they are long, and trees are evaluated recursively.
    if (_tokens.size() > kMaxTokens)
        throw SyntaxError("expression longer than " + std::to_string(kMaxTokens) + " parts");
    // Peek does not check bounds, so this last token must stay. No parse function steps past it.
    // It is added after the length check and does not count towards the limit.
    _tokens.push_back({Token::Kind::End, "end of expression"});
}

// Symbols and keyword operators are matched alike: "and" is a Name token, "&&" a Symbol.
bool ExpressionParser::Accept(std::initializer_list<std::string_view> symbols, Op& op) {
    // A quoted "and" is a String token and can't be mistaken for the operator.
    const Token& t = Peek();
    if (t.kind != Token::Kind::Symbol && t.kind != Token::Kind::Name)
        return false;
    for (auto s : symbols) {
        if (t.text == s) {
            // Each spelling passed to Accept must be in Operators(), or at() throws
            // std::out_of_range. Without a match, op and _pos stay unchanged.
            op = Operators().at(s);
            ++_pos;
            return true;
        }
    }
    return false;
}

bool ExpressionParser::AcceptSymbol(std::string_view s) {
    if (Peek().kind == Token::Kind::Symbol && Peek().text == s) {
        ++_pos;
        return true;
    }
    return false;
}

void ExpressionParser::ExpectSymbol(std::string_view s) {
    if (!AcceptSymbol(s))
        throw SyntaxError("expected '" + std::string(s) + "' but found '" + Peek().text + "'");
}

// All logic operators share one level, unlike in C++: "$a or $b and $c" becomes ($a or $b) and $c.
ExpressionPtr ExpressionParser::ParseLogic() {
    auto lhs = ParseEquality();
    Op op;
    while (Accept({"and", "&&", "or", "||", "xor", "^"}, op))
        lhs = MakeBinary(op, std::move(lhs), ParseEquality());
    return lhs;
}

ExpressionPtr ExpressionParser::ParseEquality() {
    auto lhs = ParseComparison();
    Op op;
    while (Accept({"==", "is", "!="}, op))
        lhs = MakeBinary(op, std::move(lhs), ParseComparison());
    return lhs;
}

// Comparisons chain like other operators: "1 < 2 < 3" parses as (1 < 2) < 3.
ExpressionPtr ExpressionParser::ParseComparison() {
    auto lhs = ParseAdditive();
    Op op;
    while (Accept({"<", "<=", ">", ">="}, op))
        lhs = MakeBinary(op, std::move(lhs), ParseAdditive());
    return lhs;
}

// Looping instead of recursing on the right makes the tree lean left: "10 - 3 - 2" is (10 - 3) - 2
// = 5, not 9.
ExpressionPtr ExpressionParser::ParseAdditive() {
    auto lhs = ParseMultiplicative();
    Op op;
    while (Accept({"+", "-"}, op))
        lhs = MakeBinary(op, std::move(lhs), ParseMultiplicative());
    return lhs;
}

ExpressionPtr ExpressionParser::ParseMultiplicative() {
    auto lhs = ParseUnary();
    Op op;
    while (Accept({"*", "/", "%"}, op))
        lhs = MakeBinary(op, std::move(lhs), ParseUnary());
    return lhs;
}

// Every nested parenthesis, call argument and prefix operator passes through here, so this one
// counter limits all recursion. A number inside 63 parentheses reaches level 64 and is accepted;
// one more pair throws.
ExpressionPtr ExpressionParser::ParseUnary() {
    if (++_depth > kMaxDepth)
        throw SyntaxError("expression nests deeper than " + std::to_string(kMaxDepth) + " levels");
    // Lowers the depth on return and on exceptions alike, so operands side by side don't add up.
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{_depth};
    Op op;
    if (Accept({"-", "!", "not"}, op)) {
        auto e = std::make_unique<Expression>();
        e->kind = Expression::Kind::Unary;
        e->op = op == Op::Subtract ? Op::Negate : Op::Not;
        // The operand is another unary, not a whole comparison: "not $a == $b" means (not $a) ==
        // $b.
        e->operands.push_back(ParseUnary());
        return e;
    }
    return ParseAtom();
}

ExpressionPtr ExpressionParser::ParseAtom() {
    Token t = Peek();
    switch (t.kind) {
    case Token::Kind::Number:
        ++_pos;
        return MakeLiteral(t.number);
    case Token::Kind::String:
        ++_pos;
        return MakeLiteral(t.text);
    case Token::Kind::Variable: {
        ++_pos;
        auto e = std::make_unique<Expression>();
        e->kind = Expression::Kind::Variable;
        e->name = t.text;
        return e;
    }
    case Token::Kind::Name: {
        if (t.text == "true" || t.text == "false") {
            ++_pos;
            return MakeLiteral(t.text == "true");
        }
        // Operator words can't name functions; "and(1)" ends at the error below.
        if (Operators().count(t.text))
            break;
        ++_pos;
        if (!AcceptSymbol("("))
            throw SyntaxError("unexpected word '" + t.text + "' (variables start with '$')");
        auto e = std::make_unique<Expression>();
        e->kind = Expression::Kind::Call;
        e->name = t.text;
        // Handles f() without arguments. Otherwise one expression must follow "(" and each comma,
        // so "f(1,)" fails at the ")".
        if (!AcceptSymbol(")")) {
            do
                e->operands.push_back(ParseLogic());
            while (AcceptSymbol(","));
            ExpectSymbol(")");
        }
        return e;
    }
    case Token::Kind::Symbol:
        // Parentheses add no node; the grouping survives in the shape of the tree.
        if (t.text == "(") {
            ++_pos;
            auto e = ParseLogic();
            ExpectSymbol(")");
            return e;
        }
        break;
    case Token::Kind::End:
        throw SyntaxError("expression ends too early");
    }
    throw SyntaxError("unexpected '" + t.text + "' in expression");
}

} // namespace qh::dialogue
