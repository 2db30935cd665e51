#pragma once
#include "engine/dialogue/Expression.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qh::dialogue {

// A mistake in the dialogue source; the Yarn parser adds "file:line: " in front.
class SyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Expression text -> tree. Loosest first: and/&&, or/||, xor/^ (one level, left to right);
// ==/is, !=; <, <=, >, >=; +, -; *, /, %; unary -, !/not; then numbers, true, false,
// "strings", $variables, f(args) and parentheses.
class ExpressionParser {
public:
    // Throws SyntaxError.
    static ExpressionPtr Parse(std::string_view text);

    // Identifier characters: ASCII letters, digits, '_', '.', and every byte of a UTF-8 sequence,
    // so Japanese variable and function names work.
    static bool IsNameByte(char c);

private:
    struct Token {
        enum class Kind { Number, String, Variable, Name, Symbol, End };
        Kind kind;
        std::string text; // symbol or keyword as written, name, string contents
        double number = 0;
    };

    explicit ExpressionParser(std::string_view text);
    void Tokenize(std::string_view text);
    const Token& Peek() const { return _tokens[_pos]; }
    bool Accept(std::initializer_list<std::string_view> symbols, Expression::Op& op);
    bool AcceptSymbol(std::string_view s);
    void ExpectSymbol(std::string_view s);

    ExpressionPtr ParseLogic();
    ExpressionPtr ParseEquality();
    ExpressionPtr ParseComparison();
    ExpressionPtr ParseAdditive();
    ExpressionPtr ParseMultiplicative();
    ExpressionPtr ParseUnary();
    ExpressionPtr ParseAtom();

    static constexpr size_t kMaxTokens = 512;
    static constexpr int kMaxDepth = 64;

    std::vector<Token> _tokens;
    size_t _pos = 0;
    int _depth = 0;
};

} // namespace qh::dialogue
