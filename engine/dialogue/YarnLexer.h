#pragma once
#include "engine/dialogue/Ast.h"

#include <string>
#include <string_view>
#include <vector>

namespace qh::dialogue {

// The pieces inside one source line: text with escapes, {expressions}, <<commands>>, #tags,
// "// comments" and the speaker's colon. Throws SyntaxError.
class YarnLexer {
public:
    // The characters that a backslash makes literal in text.
    static bool IsEscapable(char c);

    // `text` starts with "<<": returns what lies between "<<" and the matching ">>" and sets `end`
    // just past the ">>". A ">>" inside a "string" does not count.
    static std::string_view ExtractCommand(std::string_view text, size_t& end);

    // What may follow a command or a line: only #tags and a // comment.
    static std::vector<std::string> ParseTrailer(std::string_view rest);

    // "[Speaker:] text [<<if expr>>] [#tags] [// comment]"
    static LineContent ParseLineContent(std::string_view text);

    // Command arguments: split at spaces, "quoted" arguments keep theirs, {expr} allowed.
    static std::vector<TextTemplate> ParseArguments(std::string_view text);

    static std::string_view Trim(std::string_view s);

private:
    // `text[start]` is '{': parses up to the matching '}' and sets `end` just past it.
    static ExpressionPtr ParseInterpolation(std::string_view text, size_t start, size_t& end);
    static void AppendText(TextTemplate& t, std::string_view s);
};

} // namespace qh::dialogue
