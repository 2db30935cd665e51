#pragma once
#include <string>

namespace qh {

// Hands an address (mailto:, market://, https://) to the system, which opens the app that takes
// it. Headless runs only record the request. Every request is traced as "open_url".
class UrlOpener {
public:
    // True when the address was handed over (or recorded, headless); false when the opener
    // program could not be started. Either way the game carries on.
    static bool Open(const std::string& url);

    // The program the address is given to as its only argument ("xdg-open" by default).
    static void SetProgram(std::string program) { _program = std::move(program); }
    static const std::string& Program() { return _program; }
    static const std::string& LastUrl() { return _lastUrl; }

private:
    // Gives the checked address to the system: the opener program on the desktop, a new window
    // in the browser.
    static bool HandOver(const std::string& url);

    static inline std::string _program = "xdg-open";
    static inline std::string _lastUrl;
};

} // namespace qh
