/*
 * Builds a mailto URL from the developer's address, a subject and a prefilled body, and gives it
 * to the URL opener. MailUrl puts the parts together anew on each call, so the device details are
 * those of that moment. Subject and Body return plain text; MailUrl escapes each of them once.
 */
#include "game/ui/MailerHelper.h"

#include "engine/services/SystemInfo.h"
#include "engine/services/UrlOpener.h"
#include "game/ui/GameInfomation.h"
#include "game/ui/VersionHelper.h"

namespace qh {

std::string MailerHelper::EscapeUriData(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three output bytes for each input byte is the worst case, so the loop never has to grow the
    // string.
    out.reserve(text.size() * 3);
    // The unsigned type matters: a byte above 127 in a signed char would give kHex a negative
    // index. A line break (0x0A) becomes %0A, and 【 (bytes E3 80 90) becomes %E3%80%90.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back((char)c);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string MailerHelper::Subject() {
    return std::string("【要望・問い合わせ】") + GameInfomation::PRODUCT_NAME;
}

std::string MailerHelper::Body() {
    std::string body;
    body += NEW_LINE_STRING;
    body += NEW_LINE_STRING;
    body += CAUTION_STATEMENT;
    // CAUTION_STATEMENT already ends in a line break, so this one leaves an empty line below it.
    body += NEW_LINE_STRING;
    body += "Device   : " + SystemInfo::DeviceModel() + NEW_LINE_STRING;
    body += "OS       : " + SystemInfo::OperatingSystem() + NEW_LINE_STRING;
    body += "Ver      : " + VersionHelper::GetApplicationVersion() + NEW_LINE_STRING;
    body += std::string("Language : ") + SystemLanguageName(SystemInfo::Language()) + NEW_LINE_STRING;
    return body;
}

std::string MailerHelper::MailUrl() {
    return "mailto:" + GameInfomation::DEVELOPER_MAIL_ADDRESS() + "?subject=" + EscapeUriData(Subject()) +
           "&body=" + EscapeUriData(Body());
}

void MailerHelper::OpenMailer() {
    UrlOpener::Open(MailUrl());
}

} // namespace qh
