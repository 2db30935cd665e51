// What the browser tells about the phone or computer it runs on.
#include "engine/services/SystemInfo.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace qh {
namespace {

EM_JS(char*, qh_browser_text, (int what), {
    const n = typeof navigator === 'undefined' ? {} : navigator;
    const texts = [n.userAgent || 'Unknown', n.platform || 'Web', n.language || 'C'];
    return stringToNewUTF8(texts[what] || '');
});

EM_JS(int, qh_browser_online, (), {
    return typeof navigator === 'undefined' || navigator.onLine !== false ? 1 : 0;
});

std::string BrowserText(int what) {
    std::unique_ptr<char, decltype(&std::free)> text(qh_browser_text(what), &std::free);
    return text ? std::string(text.get()) : std::string();
}

} // namespace

std::string SystemInfo::QueryDeviceModel() {
    return BrowserText(0);
}

std::string SystemInfo::QueryOperatingSystem() {
    return "Web / " + BrowserText(1);
}

// The browser's first language ("ja", "ja-JP"), in the form the locale rules read.
std::string SystemInfo::LocaleFromEnvironment() {
    return BrowserText(2);
}

// The browser knows only on or off line; it does not tell a carrier from a local network.
NetworkReachability SystemInfo::ReachabilityOfInterfaces() {
    return qh_browser_online() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

} // namespace qh
