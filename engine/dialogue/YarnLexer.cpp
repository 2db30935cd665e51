/*
 * Takes apart the text of one line or command by scanning it from left to right, and hands the
 * expressions it finds to ExpressionParser. Quoted strings are skipped as a unit while a closing
 * ">>" or '}' is searched for, so both may stand inside a string. Trimmed text and command
 * contents are views into the caller's buffer, while text, tags and the speaker are copied into
 * the result. Errors leave as SyntaxError without a line number, which YarnParser adds.
 */
#include "engine/dialogue/YarnLexer.h"

#include "engine/dialogue/ExpressionParser.h"

namespace qh::dialogue {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Skips a "string" starting at s[i] == '"'; returns the index just past it.
size_t SkipString(std::string_view s, size_t i) {
    for (++i; i < s.size(); ++i) {
        // Steps over the escaped character too, so \" does not end the string.
        if (s[i] == '\\')
            ++i;
        else if (s[i] == '"')
            return i + 1;
    }
    throw SyntaxError("unterminated string");
}

// Only the outer ends are trimmed, since blanks next to an {expression} inside the line belong to
// the text. A part left empty is removed, so a blank line ends up with no parts.
void TrimTemplate(TextTemplate& t) {
    auto& parts = t.parts;
    if (!parts.empty() && !parts.front().expr) {
        auto& s = parts.front().text;
        s.erase(0, s.find_first_not_of(" \t"));
        if (s.empty())
            parts.erase(parts.begin());
    }
    if (!parts.empty() && !parts.back().expr) {
        auto& s = parts.back().text;
        // For all-blank text the search gives npos, and npos + 1 wraps to 0, so the whole part is
        // erased.
        s.erase(s.find_last_not_of(" \t") + 1);
        if (s.empty())
            parts.pop_back();
    }
}

} // namespace

bool YarnLexer::IsEscapable(char c) {
    return std::string_view("\\<>{}#/[]:").find(c) != std::string_view::npos;
}

std::string_view YarnLexer::Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b]))
        ++b;
    while (e > b && IsSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

void YarnLexer::AppendText(TextTemplate& t, std::string_view s) {
    if (s.empty())
        return;
    // Text after an expression needs a part of its own; otherwise it joins the last one. "a{x}b"
    // gives three parts.
    if (t.parts.empty() || t.parts.back().expr)
        t.parts.push_back({});
    t.parts.back().text += s;
}

std::string_view YarnLexer::ExtractCommand(std::string_view text, size_t& end) {
    for (size_t i = 2; i < text.size();) {
        if (text[i] == '"') {
            i = SkipString(text, i);
        } else if (text[i] == '\\') {
            // An escaped quote opens no string, and an escaped '>' cannot begin the closing ">>".
            i += 2;
        } else if (text.substr(i, 2) == ">>") {
            end = i + 2;
            return text.substr(2, i - 2);
        } else {
            ++i;
        }
    }
    throw SyntaxError("missing '>>'");
}

std::vector<std::string> YarnLexer::ParseTrailer(std::string_view rest) {
    std::vector<std::string> tags;
    size_t i = 0;
    while (i < rest.size()) {
        if (IsSpace(rest[i])) {
            ++i;
        } else if (rest.substr(i, 2) == "//") {
            break;
        } else if (rest[i] == '#') {
            size_t start = ++i;
            // A tag runs up to the next blank, so "#a//b" is the single tag "a//b" and a comment
            // needs a blank before it.
            while (i < rest.size() && !IsSpace(rest[i]))
                ++i;
            if (i == start)
                throw SyntaxError("empty #tag");
            tags.emplace_back(rest.substr(start, i - start));
        } else {
            throw SyntaxError("unexpected text '" + std::string(Trim(rest.substr(i))) +
                              "' (only #tags may follow)");
        }
    }
    return tags;
}

ExpressionPtr YarnLexer::ParseInterpolation(std::string_view text, size_t start, size_t& end) {
    // Braces do not nest: the first '}' outside a string ends the expression.
    for (size_t i = start + 1; i < text.size();) {
        if (text[i] == '"') {
            i = SkipString(text, i);
        } else if (text[i] == '}') {
            end = i + 1;
            return ExpressionParser::Parse(text.substr(start + 1, i - start - 1));
        } else {
            ++i;
        }
    }
    throw SyntaxError("missing '}'");
}

LineContent YarnLexer::ParseLineContent(std::string_view text) {
    LineContent c;
    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch == '\\') {
            if (i + 1 >= text.size() || !IsEscapable(text[i + 1]))
                throw SyntaxError(i + 1 < text.size() ? std::string("unknown escape \\") + text[i + 1]
                                                      : std::string("'\\' at the end of the line"));
            AppendText(c.text, text.substr(i + 1, 1));
            i += 2;
        } else if (ch == '{') {
            TextTemplate::Part p;
            // `start` is passed by value and `end` by reference, so i can serve as both: it moves
            // past the '}' while the start stays put.
            p.expr = ParseInterpolation(text, i, i);
            c.text.parts.push_back(std::move(p));
        } else if (ch == '}') {
            throw SyntaxError("'}' without '{' (write \\} for the character)");
        } else if (text.substr(i, 2) == "<<") {
            size_t end = 0;
            std::string_view inner = Trim(ExtractCommand(text.substr(i), end));
            // Requires a blank after "if", so that a longer word such as "iffy" is refused.
            if (inner.substr(0, 2) != "if" || (inner.size() > 2 && !IsSpace(inner[2])))
                throw SyntaxError("only <<if ...>> may follow the text of a line");
            c.condition = ExpressionParser::Parse(Trim(inner.substr(2)));
            // `end` counts from the "<<", not from the start of the line, hence i + end.
            c.tags = ParseTrailer(text.substr(i + end));
            break;
        } else if (ch == '#' || text.substr(i, 2) == "//") {
            // An unescaped '#' ends the text even inside a word: "a#b" gives the text "a" and the
            // tag "b".
            c.tags = ParseTrailer(text.substr(i));
            // Once a speaker is set, further colons are text: "Ann: at 5:30" gives "Ann" and "at
            // 5:30". An escaped colon never gets here, and one after an {expression} names no
            // speaker.
            break;
        } else if (ch == ':' && c.speaker.empty() && c.text.parts.size() == 1 && !c.text.parts[0].expr &&
                   !Trim(c.text.parts[0].text).empty()) {
            // The first plain colon after plain text names the speaker: "村長: こんにちは".
            c.speaker = std::string(Trim(c.text.parts[0].text));
            c.text.parts.clear();
            ++i;
        } else {
            // Going byte by byte keeps UTF-8 intact, because the special characters are ASCII and
            // do not occur inside a multi-byte sequence.
            AppendText(c.text, text.substr(i, 1));
            ++i;
        }
    }
    TrimTemplate(c.text);
    return c;
}

std::vector<TextTemplate> YarnLexer::ParseArguments(std::string_view text) {
    std::vector<TextTemplate> args;
    TextTemplate cur;
    bool open = false; // an argument has started (a quoted "" counts)
    bool quoted = false;
    size_t i = 0;
    auto finish = [&] {
        if (open)
            args.push_back(std::move(cur));
        cur = {};
        open = false;
    };
    while (i < text.size()) {
        char ch = text[i];
        if (IsSpace(ch) && !quoted) {
            finish();
            ++i;
            continue;
        }
        // Set before the character is looked at, so that "" still yields an empty argument.
        open = true;
        if (ch == '"') {
            // Quotes only switch the splitting off and on, they do not delimit arguments: a"b c"d
            // is the one argument ab cd.
            quoted = !quoted;
            ++i;
        } else if (ch == '\\') {
            if (i + 1 >= text.size() || !(IsEscapable(text[i + 1]) || text[i + 1] == '"'))
                throw SyntaxError(i + 1 < text.size() ? std::string("unknown escape \\") + text[i + 1]
                                                      : std::string("'\\' at the end of the command"));
            AppendText(cur, text.substr(i + 1, 1));
            i += 2;
        } else if (ch == '{') {
            TextTemplate::Part p;
            p.expr = ParseInterpolation(text, i, i);
            cur.parts.push_back(std::move(p));
        } else {
            AppendText(cur, text.substr(i, 1));
            ++i;
        }
    }
    if (quoted)
        throw SyntaxError("unterminated string");
    finish();
    return args;
}

} // namespace qh::dialogue
