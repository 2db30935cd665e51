#include "engine/services/UrlOpener.h"

#include "engine/core/Trace.h"
#include "engine/services/Services.h"

namespace qh {

bool UrlOpener::Open(const std::string& url) {
    _lastUrl = url;
    Trace::Event("open_url", {{"url", url}});
    if (Services::IsHeadless())
        return true;
    // An address never starts with a dash; the opener would read one as an option.
    if (url.empty() || url.front() == '-')
        return false;
    return HandOver(url);
}

} // namespace qh
