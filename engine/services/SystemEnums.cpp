/*
 * Converts the platform, reachability and language enumerations to text, and reads platforms and
 * languages back from text. Language names come from an array indexed by the enumeration's value,
 * while locales are matched against a separate table of two-letter codes, with Chinese handled
 * apart because its result depends on the country part. The functions share only constant tables
 * and keep no state. Input they do not recognise gives a fallback value or false, not an
 * exception.
 */
#include "engine/services/NetworkReachability.h"
#include "engine/services/RuntimePlatform.h"
#include "engine/services/SystemLanguage.h"

#include <array>
#include <cstring>
#include <utility>

namespace qh {

const char* RuntimePlatformName(RuntimePlatform p) {
    switch (p) {
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    case RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    }
    // Reached only for a value outside the enumeration, for example one cast from an integer.
    return "LinuxPlayer";
}

// Compares the text with the names RuntimePlatformName returns, so the spelling of each platform
// is kept in one place. The match is exact and case-sensitive: "Android" is accepted, "android" is
// not. out is written only on success, so it must not be read after a false result unless the
// caller set it first. text must not be null, because strcmp reads it. A new platform has to be
// added to this list as well as to the switch above.
bool ParseRuntimePlatform(const char* text, RuntimePlatform& out) {
    for (auto p : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::LinuxPlayer})
        if (std::strcmp(text, RuntimePlatformName(p)) == 0) {
            out = p;
            return true;
        }
    return false;
}

const char* NetworkReachabilityName(NetworkReachability r) {
    switch (r) {
    case NetworkReachability::NotReachable:
        return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "ReachableViaLocalAreaNetwork";
    }
    // A value outside the enumeration reads as no connection.
    return "NotReachable";
}

namespace {
// Indexed by the value of SystemLanguage, so order and count must follow the enumeration:
// Afrikaans is 0, English is 10 and Unknown, the last, is 42. A language inserted in only one of
// the two places shifts every name after it. The fixed size rejects a surplus name at compile
// time, but a missing one would leave a null pointer at the end.
constexpr std::array<const char*, 43> kLanguageNames = {"Afrikaans",
                                                        "Arabic",
                                                        "Basque",
                                                        "Belarusian",
                                                        "Bulgarian",
                                                        "Catalan",
                                                        "Chinese",
                                                        "Czech",
                                                        "Danish",
                                                        "Dutch",
                                                        "English",
                                                        "Estonian",
                                                        "Faroese",
                                                        "Finnish",
                                                        "French",
                                                        "German",
                                                        "Greek",
                                                        "Hebrew",
                                                        "Hungarian",
                                                        "Icelandic",
                                                        "Indonesian",
                                                        "Italian",
                                                        "Japanese",
                                                        "Korean",
                                                        "Latvian",
                                                        "Lithuanian",
                                                        "Norwegian",
                                                        "Polish",
                                                        "Portuguese",
                                                        "Romanian",
                                                        "Russian",
                                                        "SerboCroatian",
                                                        "Slovak",
                                                        "Slovenian",
                                                        "Spanish",
                                                        "Swedish",
                                                        "Thai",
                                                        "Turkish",
                                                        "Ukrainian",
                                                        "Vietnamese",
                                                        "ChineseSimplified",
                                                        "ChineseTraditional",
                                                        "Unknown"};

// ISO 639-1 codes of the languages the enumeration knows.
constexpr std::pair<const char*, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};
} // namespace

// The cast to an unsigned type turns a negative value into a huge index, so the single upper bound
// check covers both ends.
const char* SystemLanguageName(SystemLanguage language) {
    auto i = static_cast<size_t>(language);
    return i < kLanguageNames.size() ? kLanguageNames[i] : "Unknown";
}

// Cuts the locale into language and country, then looks the language up. "ja_JP.UTF-8" becomes
// "ja_JP", then "ja" and "JP", and gives Japanese. "C" and an empty text match no code and give
// Unknown. Codes are compared in lower case as written, so "JA" is not recognised.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier": the language, then the country.
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    // Accepts both "en_GB" and "en-GB". Without a separator the search returns npos and substr
    // keeps the whole text, so "en" works as well.
    std::string_view lang = base.substr(0, base.find_first_of("_-"));
    // The length test makes sure there is a separator to skip. For "zh_TW" the language takes 2
    // characters and the country starts at 3; for "zh" alone the country stays empty.
    std::string_view country = lang.size() < base.size() ? base.substr(lang.size() + 1) : std::string_view{};
    // Chinese has no entry in kCodes because the script has to be chosen here: "zh_TW" and
    // "zh-Hant" give the traditional one, "zh_CN" and a bare "zh" the simplified one. The general
    // Chinese value is not returned.
    if (lang == "zh") {
        if (country == "TW" || country == "HK" || country == "MO" || country == "Hant") {
            return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::ChineseSimplified;
    }
    // Several codes may lead to one language, as "nb", "nn" and "no" do for Norwegian, so the
    // table cannot be used to get a unique code back from a language.
    for (auto& [code, l] : kCodes)
        if (lang == code)
            return l;
    return SystemLanguage::Unknown;
}

} // namespace qh
