#include "engine/services/UrlOpener.h"

#include <emscripten.h>

namespace qh {
namespace {

// A new, unrelated window: the page it shows gets no handle on the game's. Addresses that would
// run in the game's own page (javascript:, data:, blob:) are refused, as a desktop opener would
// never run them either.
EM_JS(int, qh_open_window, (const char* address), {
    const url = UTF8ToString(address);
    const scheme = url.slice(0, url.indexOf(':') + 1).toLowerCase();
    if (!scheme || ['javascript:', 'data:', 'blob:', 'file:', 'vbscript:'].includes(scheme)) return 0;
    // With noopener the browser hands back no window even when it opened one, so only an error
    // (an address it cannot parse) counts as not handed over.
    try {
        window.open(url, '_blank', 'noopener,noreferrer');
        return 1;
    } catch (e) {
        console.warn('cannot open ' + url + ': ' + e);
        return 0;
    }
});

} // namespace

bool UrlOpener::HandOver(const std::string& url) {
    return qh_open_window(url.c_str()) == 1;
}

} // namespace qh
