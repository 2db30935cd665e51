#pragma once
#include <string>
#include <string_view>

namespace qh {

// The prepared support mail: the player writes above the caution line; below it the device's
// details help us answer.
class MailerHelper {
public:
    static constexpr const char* NEW_LINE_STRING = "\n";
    static constexpr const char* CAUTION_STATEMENT = "---------以下の内容はそのままで---------\n";

    // Hands the mail to the system's mail app (the menu's contact button).
    static void OpenMailer();

    static std::string Subject();
    static std::string Body();
    // "mailto:<address>?subject=<escaped>&body=<escaped>".
    static std::string MailUrl();
    // Percent-encodes the UTF-8 bytes of everything but the unreserved characters of RFC 3986.
    static std::string EscapeUriData(std::string_view text);
};

} // namespace qh
