/*
 * Checks the expression language of the dialogues from text to value. Parse builds an expression,
 * which Evaluate then computes against a context that supplies variables and functions; here that
 * is TableContext, a small fixed table. Parameter tables cover the values and types of good
 * expressions, faults that appear only in evaluation (EvalError) and text that cannot be parsed
 * (SyntaxError). The error tables give only a part of the message, so its other wording may change
 * freely.
 */
#include "engine/dialogue/ExpressionParser.h"

#include <gtest/gtest.h>
#include "support/ParamName.h"

#include <map>

namespace qh::dialogue {
namespace {

class TableContext : public ExpressionContext {
public:
    std::map<std::string, Value> vars = {
        {"flag", true}, {"count", 3}, {"name", "タロウ"}, {"魚を釣った", false}};
    // Names arrive without the "$". An empty optional is how the context says "unknown", which the
    // evaluator turns into the "unknown variable" error.
    std::optional<Value> GetVariable(const std::string& n) const override {
        auto it = vars.find(n);
        if (it == vars.end())
            return std::nullopt;
        return it->second;
    }
    // "twice" given anything but one number falls through to the "unknown function" error. "pick"
    // returns its last argument, which shows how the arguments were split.
    Value CallFunction(const std::string& n, const std::vector<Value>& args) const override {
        if (n == "twice" && args.size() == 1 && args[0].IsNumber())
            return args[0].AsNumber() * 2;
        if (n == "pick")
            return args.empty() ? Value("none") : args.back();
        throw EvalError("unknown function " + n);
    }
};

// Each call gets its own context, so no case can affect another.
Value Eval(const std::string& text) {
    TableContext ctx;
    return ExpressionParser::Parse(text)->Evaluate(ctx);
}

struct EvalCase {
    const char* text;
    Value expected;
};

// gtest finds PrintTo through the namespace of its argument, so it must stay in the same namespace
// as EvalCase.
void PrintTo(const EvalCase& c, std::ostream* os) {
    qh::testing::PrintShort(c.text, os);
}

class ExpressionValue : public ::testing::TestWithParam<EvalCase> {};

TEST_P(ExpressionValue, Evaluates) {
    const auto& c = GetParam();
    Value v = Eval(c.text);
    // The type has its own check so that a failure shows a wrong type apart from a wrong value.
    EXPECT_EQ(v.type(), c.expected.type()) << c.text;
    EXPECT_EQ(v, c.expected) << c.text << " gave " << v.ToString();
}

// The numbers are chosen so that a wrong grouping changes the result: "10 - 4 - 3" is (10 - 4) - 3
// = 3, while the other way gives 9. Likewise "true or true xor true" is (true or true) xor true =
// false, but would be true if xor bound tighter.
INSTANTIATE_TEST_SUITE_P(
    Precedence, ExpressionValue,
    ::testing::Values(EvalCase{"1 + 2 * 3", 7}, EvalCase{"(1 + 2) * 3", 9}, EvalCase{"10 - 4 - 3", 3},
                      EvalCase{"20 / 4 / 5", 1}, EvalCase{"7 % 4 * 2", 6}, EvalCase{"-2 * 3", -6},
                      EvalCase{"- -2", 2}, EvalCase{"2 - -2", 4}, EvalCase{"1 + 2 < 4", true},
                      EvalCase{"2 < 3 == true", true}, EvalCase{"3 > 2 != false", true},
                      EvalCase{"1 + 1 == 2 and 3 > 2", true},
                      // and/or/xor share one level, left to right: no C-style "and before or".
                      EvalCase{"true or false and false", false}, EvalCase{"true or true xor true", false},
                      EvalCase{"false and false or true", true}, EvalCase{"true || false && false", false},
                      EvalCase{"true ^ true || true", true}, EvalCase{"true or (false and false)", true},
                      EvalCase{"not true == false", true}, EvalCase{"!false && true", true},
                      EvalCase{"not not true", true}, EvalCase{"1 is 1", true},
                      EvalCase{"2 * 3 is 6 and 1 < 2", true}));

// The remainder takes the sign of the left side, so "-7 % 3" is -1, and it keeps fractions, so
// "5.5 % 2" is 1.5. In the pick call the comma inside "x, y" must not split the string; the last
// argument is twice(2) = 4. The sum 0.1 + 0.2 is slightly above 0.3 because numbers are doubles.
INSTANTIATE_TEST_SUITE_P(
    Types, ExpressionValue,
    ::testing::Values(EvalCase{"3.25", 3.25}, EvalCase{"10 / 4", 2.5}, EvalCase{"7 % 3", 1},
                      EvalCase{"-7 % 3", -1}, EvalCase{"5.5 % 2", 1.5}, EvalCase{"true", true},
                      EvalCase{"false", false}, EvalCase{"\"abc\"", "abc"},
                      EvalCase{"\"say \\\"hi\\\" \\\\\"", "say \"hi\" \\"},
                      EvalCase{"\"a\" + \"b\" == \"ab\"", true}, EvalCase{"\"a\" != \"b\"", true},
                      EvalCase{"\"\"", ""}, EvalCase{"$flag and $count > 2", true},
                      EvalCase{"$count - 5", -2}, EvalCase{"$name + \"さん\"", "タロウさん"},
                      EvalCase{"not $魚を釣った", true}, EvalCase{"twice($count) + 1", 7},
                      EvalCase{"pick()", "none"}, EvalCase{"pick(1, \"x, y\", twice(2))", 4},
                      EvalCase{"0.1 + 0.2 > 0.3", true}));

// Shared by the runtime and the syntax error tables.
struct ErrorCase {
    const char* text;
    const char* message; // a part of it
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    qh::testing::PrintShort(c.text, os);
}

class ExpressionRuntimeError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ExpressionRuntimeError, Throws) {
    const auto& c = GetParam();
    TableContext ctx;
    // Parsing stays outside the try block: these texts are valid, and a SyntaxError here must fail
    // the test.
    auto e = ExpressionParser::Parse(c.text);
    try {
        e->Evaluate(ctx);
        FAIL() << c.text << " evaluated without error";
    } catch (const EvalError& err) {
        EXPECT_NE(std::string(err.what()).find(c.message), std::string::npos) << c.text << ": " << err.what();
    }
}

// Types are never converted for an operator: even == and != refuse mixed types. Strings can be
// added and compared for equality but have no order. The symbol "!" is reported under the name
// 'not'.
INSTANTIATE_TEST_SUITE_P(Faults, ExpressionRuntimeError,
                         ::testing::Values(ErrorCase{"1 + \"a\"", "'+' cannot take number and string"},
                                           ErrorCase{"true + 1", "cannot take bool and number"},
                                           ErrorCase{"1 == \"1\"", "'==' cannot take number and string"},
                                           ErrorCase{"$flag != 0", "'!=' cannot take bool and number"},
                                           ErrorCase{"-\"x\"", "'-' cannot take string"},
                                           ErrorCase{"!1", "'not' cannot take number"},
                                           ErrorCase{"1 and true", "'and' cannot take number"},
                                           ErrorCase{"\"a\" < \"b\"", "'<' cannot take string and string"},
                                           ErrorCase{"1 / 0", "division by zero"},
                                           ErrorCase{"5 % 0", "division by zero"},
                                           ErrorCase{"$missing", "unknown variable $missing"},
                                           ErrorCase{"nothing(1)", "unknown function nothing"}));

TEST(ExpressionShortCircuit, SkipsTheRightSideOnceTheLeftDecides) {
    // The right side would fail; it is never evaluated.
    EXPECT_EQ(Eval("false and $missing"), Value(false));
    // The right side of "or" is the whole comparison 1 / 0 == 1, so the division is skipped with
    // it.
    EXPECT_EQ(Eval("true or 1 / 0 == 1"), Value(true));
    // The counterpart: a true left side does not decide "and", so the right side is evaluated and
    // its fault comes through.
    EXPECT_THROW(Eval("true and $missing"), EvalError);
}

class ExpressionSyntaxError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ExpressionSyntaxError, IsRejected) {
    const auto& c = GetParam();
    try {
        // No context is needed, since these faults must be found before anything is evaluated.
        ExpressionParser::Parse(c.text);
        FAIL() << c.text << " parsed";
    } catch (const SyntaxError& err) {
        EXPECT_NE(std::string(err.what()).find(c.message), std::string::npos) << c.text << ": " << err.what();
    }
}

// The whole text must form one expression, so "1 2" fails at the leftover 2. A bare word that is
// neither a keyword nor a call is refused, as a variable needs its "$". "3x" is one bad number,
// not 3 followed by x.
INSTANTIATE_TEST_SUITE_P(
    Faults, ExpressionSyntaxError,
    ::testing::Values(ErrorCase{"", "empty expression"}, ErrorCase{"   ", "empty expression"},
                      ErrorCase{"1 +", "ends too early"}, ErrorCase{"(1", "expected ')'"},
                      ErrorCase{"1 2", "unexpected '2'"}, ErrorCase{"\"abc", "unterminated string"},
                      ErrorCase{"\"a\\n\"", "unknown escape \\n"},
                      ErrorCase{"$ + 1", "'$' without a variable name"},
                      ErrorCase{"flag", "unexpected word 'flag'"},
                      ErrorCase{"1 = 2", "unexpected character '='"}, ErrorCase{"f(1,", "ends too early"},
                      ErrorCase{"3x", "bad number"}, ErrorCase{"1 + and", "unexpected 'and'"},
                      ErrorCase{"@", "'@'"}));

// These texts reach the player through {...} in a line: whole numbers show no decimal point,
// negative zero loses its sign, and other numbers keep the digits needed to read the same double
// back.
TEST(ValueText, FormatsForInterpolation) {
    EXPECT_EQ(Value(3).ToString(), "3");
    EXPECT_EQ(Value(-0.0).ToString(), "0");
    EXPECT_EQ(Value(2.5).ToString(), "2.5");
    EXPECT_EQ(Value(0.1 + 0.2).ToString(), "0.30000000000000004");
    EXPECT_EQ(Value(1e21).ToString(), "1e+21");
    EXPECT_EQ(Value(true).ToString(), "true");
    EXPECT_EQ(Value("ことば").ToString(), "ことば");
}

} // namespace
} // namespace qh::dialogue
