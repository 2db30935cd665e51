/*
 * Evaluates a parsed expression tree by recursion, reading variables and calling functions through
 * the context. Operators convert nothing: an operand of the wrong type throws EvalError, as do an
 * unknown variable and a division by zero. The logic operators get their operands unevaluated so
 * that the right one can be skipped; the other binary operators get both values ready.
 */
#include "engine/dialogue/Expression.h"

#include <cmath>

namespace qh::dialogue {
namespace {

std::string_view OpText(Expression::Op op) {
    using Op = Expression::Op;
    switch (op) {
    case Op::And:
        return "and";
    case Op::Or:
        return "or";
    case Op::Xor:
        return "xor";
    case Op::Equal:
        return "==";
    case Op::NotEqual:
        return "!=";
    case Op::Less:
        return "<";
    case Op::LessEqual:
        return "<=";
    case Op::Greater:
        return ">";
    case Op::GreaterEqual:
        return ">=";
    case Op::Add:
        return "+";
    case Op::Subtract:
    case Op::Negate:
        return "-";
    case Op::Multiply:
        return "*";
    case Op::Divide:
        return "/";
    case Op::Modulo:
        return "%";
    case Op::Not:
        return "not";
    case Op::None:
        break;
    }
    return "?";
}

// Pass null for b when a single operand is at fault. Since this never returns, callers can read
// the value right after their check.
[[noreturn]] void TypeFault(Expression::Op op, const Value& a, const Value* b) {
    std::string msg =
        "operator '" + std::string(OpText(op)) + "' cannot take " + std::string(Value::TypeName(a.type()));
    if (b)
        msg += " and " + std::string(Value::TypeName(b->type()));
    throw EvalError(msg);
}

bool AsBoolOperand(Expression::Op op, const Value& v) {
    if (!v.IsBool())
        TypeFault(op, v, nullptr);
    return v.AsBool();
}

Value EvaluateLogic(const Expression& e, const ExpressionContext& ctx) {
    using Op = Expression::Op;
    bool lhs = AsBoolOperand(e.op, e.operands[0]->Evaluate(ctx));
    // "false and X" and "true or X" are settled without evaluating X, so an error inside X does
    // not show; xor needs both sides.
    if (e.op == Op::And && !lhs)
        return false;
    if (e.op == Op::Or && lhs)
        return true;
    bool rhs = AsBoolOperand(e.op, e.operands[1]->Evaluate(ctx));
    // Here the left side is true for "and" and false for "or", so either way the right side is the
    // result.
    return e.op == Op::Xor ? (lhs != rhs) : rhs;
}

Value EvaluateBinary(Expression::Op op, const Value& a, const Value& b) {
    using Op = Expression::Op;
    if (op == Op::Equal || op == Op::NotEqual) {
        // Comparing different types is a content mistake, not "false".
        if (a.type() != b.type())
            TypeFault(op, a, &b);
        // For 2 != 3 both comparisons are false, and false == false gives true.
        return (a == b) == (op == Op::Equal);
    }
    // Two strings are joined; a string and a number fall through to the type fault.
    if (op == Op::Add && a.IsString() && b.IsString())
        return a.AsString() + b.AsString();
    if (!a.IsNumber() || !b.IsNumber())
        TypeFault(op, a, &b);
    double x = a.AsNumber(), y = b.AsNumber();
    switch (op) {
    case Op::Less:
        return x < y;
    case Op::LessEqual:
        return x <= y;
    case Op::Greater:
        return x > y;
    case Op::GreaterEqual:
        return x >= y;
    case Op::Add:
        return x + y;
    case Op::Subtract:
        return x - y;
    case Op::Multiply:
        return x * y;
    case Op::Divide:
        if (y == 0)
            throw EvalError("division by zero");
        return x / y;
    case Op::Modulo:
        if (y == 0)
            throw EvalError("division by zero");
        // The result takes the sign of x: -7 % 3 gives -1, not 2.
        return std::fmod(x, y);
    default:
        break;
    }
    throw EvalError("bad binary operator");
}

} // namespace

Value Expression::Evaluate(const ExpressionContext& ctx) const {
    switch (kind) {
    case Kind::Literal:
        return literal;
    case Kind::Variable: {
        auto v = ctx.GetVariable(name);
        if (!v)
            throw EvalError("unknown variable $" + name);
        return *v;
    }
    case Kind::Call: {
        std::vector<Value> args;
        args.reserve(operands.size());
        // Arguments are evaluated left to right, and the first one that throws ends the call
        // before the function is reached.
        for (auto& a : operands)
            args.push_back(a->Evaluate(ctx));
        return ctx.CallFunction(name, args);
    }
    case Kind::Unary: {
        Value v = operands[0]->Evaluate(ctx);
        if (op == Op::Not)
            return !AsBoolOperand(op, v);
        if (!v.IsNumber())
            TypeFault(op, v, nullptr);
        return -v.AsNumber();
    }
    case Kind::Binary:
        if (op == Op::And || op == Op::Or || op == Op::Xor)
            return EvaluateLogic(*this, ctx);
        // C++ leaves the order of these two evaluations open, so if both operands fail, either
        // error may be the one thrown.
        return EvaluateBinary(op, operands[0]->Evaluate(ctx), operands[1]->Evaluate(ctx));
    }
    throw EvalError("bad expression");
}

// Appends in left-to-right order and keeps repeats, including variables on a side that evaluation
// might skip. The pointers are into this tree and last only as long as it does.
void Expression::CollectVariables(std::vector<const Expression*>& out) const {
    if (kind == Kind::Variable)
        out.push_back(this);
    for (auto& o : operands)
        o->CollectVariables(out);
}

} // namespace qh::dialogue
