#pragma once
#include "engine/dialogue/Value.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qh::dialogue {

// A fault while evaluating: wrong operand types, an unknown variable or function, division by zero.
class EvalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What an expression can see while it is evaluated.
class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    // Name without the '$'; none when there is no such variable.
    virtual std::optional<Value> GetVariable(const std::string& name) const = 0;
    // Throws EvalError for an unknown function or bad arguments.
    virtual Value CallFunction(const std::string& name, const std::vector<Value>& args) const = 0;
};

// One node of an expression tree, built by ExpressionParser.
struct Expression {
    enum class Kind { Literal, Variable, Call, Unary, Binary };
    enum class Op {
        None,
        And,
        Or,
        Xor,
        Equal,
        NotEqual,
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        Add,
        Subtract,
        Multiply,
        Divide,
        Modulo,
        Negate,
        Not
    };

    Kind kind = Kind::Literal;
    Op op = Op::None;
    Value literal;                                     // Literal
    std::string name;                                  // Variable (without '$') or Call
    std::vector<std::unique_ptr<Expression>> operands; // Unary: 1, Binary: 2, Call: the arguments

    Value Evaluate(const ExpressionContext& ctx) const;

    // Every variable this expression reads (for the load-time check of declarations).
    void CollectVariables(std::vector<const Expression*>& out) const;
};

using ExpressionPtr = std::unique_ptr<Expression>;

} // namespace qh::dialogue
