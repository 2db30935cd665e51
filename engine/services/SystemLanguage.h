#pragma once
#include <string>
#include <string_view>

namespace qh {

// The system's language, named as in the engines' language enumeration (Japanese, English...).
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};

const char* SystemLanguageName(SystemLanguage language);
// From a POSIX locale name such as "ja_JP.UTF-8", "en_GB", "zh_TW" or "C".
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

} // namespace qh
