/*
 * Checks how Yarn dialogue source becomes blocks and statements, and which messages bad source
 * gives. The first tests hand single lines and argument strings straight to YarnLexer, which
 * throws SyntaxError on bad input. The later ones hand whole files to YarnParser::Parse, which
 * collects its messages in a list beside the program and can report several from one file.
 * ParseOk, Body and As lead from source text to one typed statement, while In wraps a body in a
 * minimal node for the error table. Text holding expressions is rendered through NameContext,
 * whose two fixed variables make the expected strings predictable.
 */
#include "engine/dialogue/YarnParser.h"
#include "engine/dialogue/ExpressionParser.h"
#include "engine/dialogue/YarnLexer.h"

#include <gtest/gtest.h>
#include "support/ParamName.h"

#include <map>

namespace qh::dialogue {
namespace {

// Gives rendered expressions a known world: $name is a string and $n is the number 2. Names arrive
// without their '$'. Other variables come back as nullopt, and a function call throws, so a case
// that strays into either cannot pass for a normal value.
class NameContext : public ExpressionContext {
public:
    std::optional<Value> GetVariable(const std::string& n) const override {
        if (n == "name")
            return Value("ボブ");
        if (n == "n")
            return Value(2);
        return std::nullopt;
    }
    Value CallFunction(const std::string& n, const std::vector<Value>&) const override {
        throw EvalError("no functions here");
    }
};

// Uses EXPECT rather than ASSERT because ASSERT can only be used in functions returning void. A
// parse error is therefore recorded with its first message, but the caller still runs on with
// whatever program came back.
std::unique_ptr<Program> ParseOk(const std::string& src) {
    auto r = YarnParser::Parse(src, "t.yarn");
    EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors.front());
    return std::move(r.program);
}

// The title must exist, since the result of Find is dereferenced unchecked. The reference points
// into the program, so the caller has to keep that alive while using it.
const StatementList& Body(const Program& p, const std::string& title) {
    return p.Find(title)->body;
}

// std::get throws std::bad_variant_access if the statement is of another kind, so a wrong kind
// fails the test without a separate check.
template <class T> const T& As(const Statement& s) {
    return std::get<T>(s.node);
}

// --- the text inside one line -------------------------------------------------------------------

struct LineCase {
    const char* source;
    // Empty when the line names no speaker.
    const char* speaker;
    const char* text; // rendered with $name = ボブ, $n = 2
    // Without the leading '#', in source order.
    std::vector<std::string> tags;
    // Only whether an <<if ...>> is present; the expression itself is not evaluated by these
    // tests.
    bool condition;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    qh::testing::PrintShort(c.source, os);
}

class LineContentTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineContentTable, Splits) {
    const auto& c = GetParam();
    // The lexer works on the bare line and knows no declarations, so $name and $n can be used here
    // without a <<declare>>. Whole files are stricter, as the "undeclared variable" case below
    // shows.
    LineContent content = YarnLexer::ParseLineContent(c.source);
    EXPECT_EQ(content.speaker, c.speaker) << c.source;
    EXPECT_EQ(content.text.Render(NameContext()), c.text) << c.source;
    EXPECT_EQ(content.tags, c.tags) << c.source;
    EXPECT_EQ(content.condition != nullptr, c.condition) << c.source;
}

// The first unescaped ASCII colon ends the speaker, so "Time: 10:30" gives "Time" and "10:30",
// while a full-width or escaped colon stays in the text. An expression before the colon rules out
// a speaker: "{$name}: hi" is all text and renders as "ボブ: hi". Outer spaces are trimmed but inner
// ones kept, so "  spaced  {$n}  " becomes "spaced  2". A '}' inside a quoted string does not
// close the expression. Condition, tags and // comment are cut from the text, and a lone '<' or
// '>' is ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineContentTable,
    ::testing::Values(
        LineCase{"村長: こんにちは", "村長", "こんにちは", {}, false},
        LineCase{"ただの文です。", "", "ただの文です。", {}, false},
        LineCase{
            "村長：全角のコロンは名前を区切らない", "", "村長：全角のコロンは名前を区切らない", {}, false},
        LineCase{"Name:no space", "Name", "no space", {}, false},
        LineCase{"Time: 10:30", "Time", "10:30", {}, false}, LineCase{"A\\: B", "", "A: B", {}, false},
        LineCase{"{$name}: hi", "", "ボブ: hi", {}, false},
        LineCase{"ボブ: {$name}は{$n * 2}個", "ボブ", "ボブは4個", {}, false},
        LineCase{"  spaced  {$n}  ", "", "spaced  2", {}, false},
        LineCase{"\\{braces\\} \\# \\/\\/ \\\\ \\[b\\] \\<\\< \\>\\>",
                 "",
                 "{braces} # // \\ [b] << >>",
                 {},
                 false},
        LineCase{"{\"}\"} in a string", "", "} in a string", {}, false},
        LineCase{"hi #a #line:12", "", "hi", {"a", "line:12"}, false},
        LineCase{"hi <<if $n > 1>> #t", "", "hi", {"t"}, true},
        LineCase{"hi // note for writers", "", "hi", {}, false},
        LineCase{"Speaker: a < b > c", "Speaker", "a < b > c", {}, false}));

struct LexErrorCase {
    const char* source;
    // Searched for anywhere in what(), so the message may say more around it.
    const char* message;
};

void PrintTo(const LexErrorCase& c, std::ostream* os) {
    qh::testing::PrintShort(c.source, os);
}

class LineContentErrors : public ::testing::TestWithParam<LexErrorCase> {};

// Only SyntaxError is caught. An exception of another type leaves the test body and GoogleTest
// reports it as a failure, so the type of the error is checked along with its text.
TEST_P(LineContentErrors, Rejects) {
    const auto& c = GetParam();
    try {
        YarnLexer::ParseLineContent(c.source);
        // FAIL records the failure and returns from the test, so the handler below is not involved
        // when parsing succeeds.
        FAIL() << c.source << " parsed";
    } catch (const SyntaxError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.source << ": " << e.what();
    }
}

// The cases pin the order text, then <<if ...>>, then #tags: plain words after the condition are
// refused, and so is any command but <<if>> after the text. The "x {1 +} y" case shows that an
// error inside an expression surfaces as a SyntaxError of the line too. A '#' followed by a space
// is an empty tag, not text.
INSTANTIATE_TEST_SUITE_P(Lines, LineContentErrors,
                         ::testing::Values(LexErrorCase{"bad \\n escape", "unknown escape \\n"},
                                           LexErrorCase{"ends with \\", "at the end of the line"},
                                           LexErrorCase{"open {$n", "missing '}'"},
                                           LexErrorCase{"close }", "'}' without '{'"},
                                           LexErrorCase{"x {1 +} y", "ends too early"},
                                           LexErrorCase{"x <<if true>> trailing", "only #tags may follow"},
                                           LexErrorCase{"x <<wait 1>>", "only <<if ...>> may follow"},
                                           LexErrorCase{"x <<if true", "missing '>>'"},
                                           LexErrorCase{"x # tag", "empty #tag"}));

TEST(CommandArguments, SplitAtSpacesExceptInQuotes) {
    NameContext ctx;
    // A raw string, so the quotes and the backslash reach the lexer as written. Quotes may also
    // sit inside a word: x"{$n}"y is one argument with an expression in its middle.
    auto args = YarnLexer::ParseArguments(R"(オノ "two words" {$name}さん "" a\#b x"{$n}"y)");
    std::vector<std::string> out;
    for (auto& a : args)
        out.push_back(a.Render(ctx));
    // Six arguments: the bare "" counts as an empty one instead of vanishing, and x"{$n}"y joins
    // to "x2y" because $n is 2.
    EXPECT_EQ(out, (std::vector<std::string>{"オノ", "two words", "ボブさん", "", "a#b", "x2y"}));
    EXPECT_THROW(YarnLexer::ParseArguments("\"open"), SyntaxError);
}

// --- whole files ---------------------------------------------------------------------------------

TEST(YarnFile, ReadsNodesHeadersAndFileTags) {
    // Starts with a UTF-8 byte order mark and mixes line ends: CRLF through the first node, LF in
    // the second. The '#' right after \xBF matters to the compiler as well, since a hex digit
    // there would be read as part of the escape.
    auto p = ParseOk("\xEF\xBB\xBF# file tag\r\n"
                     "// comment\r\n"
                     "\r\n"
                     "title: フシギノコ 失敗\r\n"
                     "tags: a b\r\n"
                     "position: 10,20\r\n"
                     "---\r\n"
                     "ダメだった。\r\n"
                     "===\r\n"
                     "title: ボス 会話 0   \n"
                     "---\n"
                     "===\n");
    ASSERT_EQ(p->blocks.size(), 2u);
    // A file tag runs to the end of its line, so the space inside it is kept, and the mark before
    // the '#' does not hide it.
    EXPECT_EQ(p->fileTags, std::vector<std::string>{"file tag"});
    const Block* b = p->Find("フシギノコ 失敗");
    // Stops the test here on a missing node, because b is dereferenced from now on.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->line, 4);
    EXPECT_EQ(b->headers.at("tags"), "a b");
    EXPECT_EQ(b->headers.at("position"), "10,20");
    ASSERT_EQ(b->body.size(), 1u);
    EXPECT_EQ(As<LineStmt>(b->body[0]).content.text.Render(NameContext()), "ダメだった。");
    EXPECT_EQ(b->body[0].line, 8);
    // Found without the three spaces that follow the title in the source: trailing blanks are
    // trimmed, those between the words are not.
    EXPECT_NE(p->Find("ボス 会話 0"), nullptr);
    EXPECT_TRUE(p->Find("ボス 会話 0")->body.empty());
}

// Indentation decides which option a line belongs to. "内側の後。" stands level with the nested
// options, not deeper, so it ends their group and becomes the third statement in the body of "はい".
// "外側の後。" does the same one level further out.
TEST(YarnFile, OptionBodiesFollowIndentation) {
    auto p = ParseOk("title: A\n"
                     "---\n"
                     "質問です。\n"
                     "-> はい\n"
                     "    よかった。\n"
                     "    -> もっと\n"
                     "        さらに。\n"
                     "    -> やめる\n"
                     "    内側の後。\n"
                     "-> いいえ <<if false>> #no\n"
                     "-> 村長: 話者つき\n"
                     "外側の後。\n"
                     "===\n");
    const auto& body = Body(*p, "A");
    // The question, the option group and the line after it. The body lines are held inside the
    // options and do not count here.
    ASSERT_EQ(body.size(), 3u);
    const auto& group = As<OptionsStmt>(body[1]);
    ASSERT_EQ(group.options.size(), 3u);
    EXPECT_EQ(group.options[0].body.size(), 3u); // line, nested group, line
    const auto& nested = As<OptionsStmt>(group.options[0].body[1]);
    ASSERT_EQ(nested.options.size(), 2u);
    EXPECT_EQ(nested.options[0].body.size(), 1u);
    // An option with nothing indented below it has an empty body.
    EXPECT_TRUE(nested.options[1].body.empty());
    // The condition is stored, not evaluated: the option stays in the tree although it says <<if
    // false>>.
    EXPECT_TRUE(group.options[1].content.condition);
    EXPECT_EQ(group.options[1].content.tags, std::vector<std::string>{"no"});
    // Option text is split into speaker and text the way a line is.
    EXPECT_EQ(group.options[2].content.speaker, "村長");
    EXPECT_EQ(group.options[2].line, 11);
    EXPECT_TRUE(std::holds_alternative<LineStmt>(body[2].node));
}

// A blank line ends a group only when no deeper line follows. After "-> b" comes another option,
// so "-> c" opens a new group; after "body of c" comes an indented line, so the body goes on.
TEST(YarnFile, BlankLineOrStatementEndsAnOptionGroup) {
    auto p = ParseOk("title: A\n---\n"
                     "-> a\n"
                     "-> b\n"
                     "\n"
                     "-> c\n"
                     "    body of c\n"
                     "\n"
                     "    still c\n"
                     "-> d\n"
                     "line\n"
                     "-> e\n"
                     "===\n");
    const auto& body = Body(*p, "A");
    // The group a and b, the group c and d, the plain line, and the group holding only e.
    ASSERT_EQ(body.size(), 4u);
    EXPECT_EQ(As<OptionsStmt>(body[0]).options.size(), 2u);
    // A blank line inside a body does not end it; "-> d" follows a body line directly.
    ASSERT_EQ(As<OptionsStmt>(body[1]).options.size(), 2u);
    EXPECT_EQ(As<OptionsStmt>(body[1]).options[0].body.size(), 2u);
    EXPECT_EQ(As<OptionsStmt>(body[3]).options.size(), 1u);
}

TEST(YarnFile, ReadsEveryKindOfStatement) {
    // The second, empty node is needed because jump and detour targets must name a node of the
    // file, otherwise Parse reports an error. The variables are declared first for the same
    // reason.
    auto p = ParseOk("title: A\n---\n"
                     "<<declare $f = false>>\n"
                     "<<declare $n to 1 as number>>\n"
                     "<<declare $s = \"x\" as string>>\n"
                     "<<declare $かくれんぼ残り人数 = 3>>\n"
                     "<<if $f>>\n"
                     "  one\n"
                     "<<elseif $n > 1>>\n"
                     "  two\n"
                     "  <<if true>>\n"
                     "    inner\n"
                     "  <<endif>>\n"
                     "<<else>>\n"
                     "  three\n"
                     "<<endif>>\n"
                     "<<set $f to true>>\n"
                     "<<set $n = $n * 2>>\n"
                     "<<set $n += 1>>\n"
                     "<<set $かくれんぼ残り人数 -= 1>>\n"
                     "<<detour ボス 会話 0>>\n"
                     "<<GetItem \"金の彫像\" {$n}>>\n"
                     "<<村長と話す>>\n"
                     "<<return>>\n"
                     "<<stop>>\n"
                     "<<jump ボス 会話 0>> // comment\n"
                     "===\n"
                     "title: ボス 会話 0\n---\n===\n");
    const auto& body = Body(*p, "A");
    // Four declares, one if, four sets, a detour, two commands, return, stop and jump. What stands
    // inside the if belongs to its clauses, so the indexes below shift only when a top-level
    // statement is added or removed.
    ASSERT_EQ(body.size(), 15u);
    EXPECT_EQ(As<DeclareStmt>(body[1]).type, Value::Type::Number);
    EXPECT_EQ(As<DeclareStmt>(body[2]).type, Value::Type::String);
    // The statement holds a type only where the source says "as"; the value 3 alone does not fill
    // it in.
    EXPECT_FALSE(As<DeclareStmt>(body[3]).type.has_value());
    const auto& ifs = As<IfStmt>(body[4]);
    ASSERT_EQ(ifs.clauses.size(), 3u);
    // The line "two" and the inner if. The inner <<endif>> closes only the inner if, so the
    // <<else>> after it still belongs to the outer one.
    EXPECT_EQ(ifs.clauses[1].body.size(), 2u);
    // A null condition is what marks the else clause.
    EXPECT_EQ(ifs.clauses[2].condition, nullptr);
    // "to" and "=" mean the same, so this set and the next share one mode.
    EXPECT_EQ(As<SetStmt>(body[5]).mode, SetStmt::Mode::Assign);
    EXPECT_EQ(As<SetStmt>(body[6]).mode, SetStmt::Mode::Assign);
    EXPECT_EQ(As<SetStmt>(body[7]).mode, SetStmt::Mode::Add);
    EXPECT_EQ(As<SetStmt>(body[8]).mode, SetStmt::Mode::Subtract);
    // Stored without the '$', the form in which an ExpressionContext is asked for it.
    EXPECT_EQ(As<SetStmt>(body[8]).variable, "かくれんぼ残り人数");
    // A target is the rest of the command, spaces included, and needs no quotes.
    EXPECT_EQ(As<DetourStmt>(body[9]).target, "ボス 会話 0");
    EXPECT_EQ(As<CommandStmt>(body[10]).name, "GetItem");
    EXPECT_EQ(As<CommandStmt>(body[10]).args.size(), 2u);
    // A word that is no built-in keyword becomes the name of a command.
    EXPECT_EQ(As<CommandStmt>(body[11]).name, "村長と話す");
    EXPECT_TRUE(As<CommandStmt>(body[11]).args.empty());
    EXPECT_TRUE(std::holds_alternative<ReturnStmt>(body[12].node));
    EXPECT_TRUE(std::holds_alternative<StopStmt>(body[13].node));
    // The // comment behind the closing >> does not become part of the target.
    EXPECT_EQ(As<JumpStmt>(body[14]).target, "ボス 会話 0");
    // Declarations are also gathered on the program, besides standing as statements in the body.
    EXPECT_EQ(p->declarations.size(), 4u);
}

// The search has to go through if clauses, options and options nested in options. B is the target
// of two jumps but is listed once, and a plain command such as <<Fish>> adds nothing.
TEST(YarnFile, ConnectedBlocksAreEveryJumpAndDetourTarget) {
    auto p = ParseOk("title: Start\n---\n"
                     "<<declare $f = true>>\n"
                     "<<if $f>>\n"
                     "  <<jump B>>\n"
                     "<<else>>\n"
                     "  -> x\n"
                     "      <<detour C>>\n"
                     "  -> y\n"
                     "      <<jump B>>\n"
                     "      -> deeper\n"
                     "          <<jump D>>\n"
                     "<<endif>>\n"
                     "===\n"
                     "title: B\n---\n<<Fish>>\n===\n"
                     "title: C\n---\n===\n"
                     "title: D\n---\n===\n");
    EXPECT_EQ(p->Find("Start")->connected, (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_TRUE(p->Find("B")->connected.empty());
}

// --- errors, each as file:line: message ----------------------------------------------------------

struct FileErrorCase {
    // Also becomes part of the test's name, after the generator at the end of the table has
    // replaced unsuitable characters.
    std::string name;
    std::string source;
    std::vector<std::string> errors; // each must be the start of (or inside) one reported error, in order
};

void PrintTo(const FileErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class YarnFileErrors : public ::testing::TestWithParam<FileErrorCase> {};

TEST_P(YarnFileErrors, AreReportedWithFileAndLine) {
    const auto& c = GetParam();
    auto r = YarnParser::Parse(c.source, "village.yarn");
    EXPECT_FALSE(r.Ok());
    // The exact count is compared first. This catches follow-on errors set off by a single
    // mistake, and keeps the index in the loop below within both lists.
    ASSERT_EQ(r.errors.size(), c.errors.size()) << c.name << ": " << ::testing::PrintToString(r.errors);
    for (size_t i = 0; i < c.errors.size(); ++i)
        EXPECT_NE(r.errors[i].find(c.errors[i]), std::string::npos) << c.name << ": " << r.errors[i];
}

const char* kHead = "title: A\n---\n"; // body starts at line 3

// The body must end with a newline, or the closing "===" would be glued to its last line.
std::string In(const std::string& body) {
    return kHead + body + "===\n";
}

INSTANTIATE_TEST_SUITE_P(
    Files, YarnFileErrors,
    ::testing::Values(
        FileErrorCase{"no title", "tags: x\n---\n===\n", {"village.yarn:1: node without a 'title:' header"}},
        FileErrorCase{"empty title",
                      "title:   \n---\n===\n",
                      {"village.yarn:1: empty title", "village.yarn:1: node without"}},
        FileErrorCase{"duplicate title",
                      "title: 村長\n---\n===\ntitle: 村長\n---\n===\n",
                      {"village.yarn:4: node title '村長' is already used at line 1"}},
        FileErrorCase{"bad header", "title: A\nnonsense\n---\n===\n", {"village.yarn:2: expected a header"}},
        FileErrorCase{"no ---", "title: A\n===\n", {"village.yarn:1: node without '---'"}},
        FileErrorCase{"no ===", "title: A\n---\ntext\n", {"village.yarn:1: node 'A' has no closing '==='"}},
        FileErrorCase{"no endif", In("<<if true>>\nx\n"), {"village.yarn:3: <<if>> without <<endif>>"}},
        FileErrorCase{"stray endif", In("x\n<<endif>>\n"), {"village.yarn:4: <<endif>> without <<if>>"}},
        FileErrorCase{"stray else", In("<<else>>\n"), {"village.yarn:3: <<else>> without <<if>>"}},
        FileErrorCase{"elseif after else",
                      In("<<if true>>\n<<else>>\n<<elseif true>>\n<<endif>>\n"),
                      {"village.yarn:5: <<elseif>> after <<else>>"}},
        FileErrorCase{"endif in option body without if",
                      In("-> a\n    <<endif>>\n"),
                      {"village.yarn:4: <<endif>> without <<if>>"}},
        FileErrorCase{
            "if left open in option body",
            In("-> a\n    <<if true>>\n    x\n<<endif>>\n"),
            {"village.yarn:4: <<if>> without <<endif>>", "village.yarn:6: <<endif>> without <<if>>"}},
        FileErrorCase{
            "bad condition", In("<<if 1 +>>\n<<endif>>\n"), {"village.yarn:3: expression ends too early"}},
        FileErrorCase{"unknown escape", In("x\n\\q\n"), {"village.yarn:4: unknown escape \\q"}},
        FileErrorCase{"missing >>", In("<<Fish\n"), {"village.yarn:3: missing '>>'"}},
        FileErrorCase{"empty command", In("<<>>\n"), {"village.yarn:3: empty command"}},
        FileErrorCase{
            "tags after command", In("<<Fish>> #t\n"), {"village.yarn:3: #tags cannot follow a command"}},
        FileErrorCase{
            "text after command", In("<<Fish>> more\n"), {"village.yarn:3: unexpected text 'more'"}},
        FileErrorCase{"set without operator",
                      In("<<declare $n = 1>>\n<<set $n 2>>\n"),
                      {"village.yarn:4: expected 'to', '=', '+=' or '-='"}},
        FileErrorCase{"set without $", In("<<set n to 2>>\n"), {"village.yarn:3: expected a $variable"}},
        FileErrorCase{
            "return with argument", In("<<return A>>\n"), {"village.yarn:3: <<return>> takes nothing"}},
        FileErrorCase{
            "jump without target", In("<<jump>>\n"), {"village.yarn:3: <<jump>> needs a node title"}},
        FileErrorCase{"unknown jump target",
                      In("<<jump 森>>\n<<detour 洞窟>>\n"),
                      {"village.yarn:3: no node titled '森'", "village.yarn:4: no node titled '洞窟'"}},
        FileErrorCase{"undeclared variable",
                      In("<<set $x to 1>>\n{$y}\n-> o <<if $z>>\n<<Cmd {$w}>>\n"),
                      {"village.yarn:3: undeclared variable $x", "village.yarn:4: undeclared variable $y",
                       "village.yarn:5: undeclared variable $z", "village.yarn:6: undeclared variable $w"}},
        FileErrorCase{"declared twice",
                      In("<<declare $n = 1>>\n<<declare $n = 2>>\n"),
                      {"village.yarn:4: $n is already declared at line 3"}},
        FileErrorCase{"declared type differs",
                      In("<<declare $n = 1 as bool>>\n"),
                      {"village.yarn:3: $n is declared as bool but its value is a number"}},
        FileErrorCase{
            "unknown type", In("<<declare $n = 1 as int>>\n"), {"village.yarn:3: unknown type 'int'"}},
        FileErrorCase{"declaration not constant",
                      In("<<declare $a = 1>>\n<<declare $b = $a + 1>>\n"),
                      {"village.yarn:4: the initial value must be a constant"}},
        FileErrorCase{"option without text", In("-> #tag\n"), {"village.yarn:3: option without text"}},
        FileErrorCase{"line without text", In("#tag\n"), {"village.yarn:3: line without text"}},
        FileErrorCase{"several errors, later nodes still read",
                      "title: A\n---\n\\q\n===\ntitle: B\n---\n<<jump C>>\n===\n",
                      {"village.yarn:3: unknown escape", "village.yarn:7: no node titled 'C'"}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names. The cast matters
        // because isalnum is undefined for negative char values.
        std::string n;
        for (char ch : info.param.name)
            n += isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        // The index keeps names unique after the replacement: "no ---" and "no ===" both turn into
        // "no____", and only the added _4 and _5 tell them apart.
        return n + "_" + std::to_string(info.index);
    });

} // namespace
} // namespace qh::dialogue
