/*
 * Reports facts about the device and the app. Each getter looks first at the shared pinned
 * overrides and only then falls back to the system, the build, the current renderer or a fixed
 * value. The pins are read on every call, so setting or clearing one takes effect at once.
 */
#include "engine/services/SystemInfo.h"

#include "engine/render/Renderer.h"

namespace qh {

std::string SystemInfo::DeviceModel() {
    if (_pinned.deviceModel)
        return *_pinned.deviceModel;
    return QueryDeviceModel();
}

std::string SystemInfo::OperatingSystem() {
    if (_pinned.operatingSystem)
        return *_pinned.operatingSystem;
    return QueryOperatingSystem();
}

SystemLanguage SystemInfo::Language() {
    if (_pinned.language)
        return *_pinned.language;
    // A locale that is not recognised gives Unknown.
    return SystemLanguageFromLocale(LocaleFromEnvironment());
}

std::string SystemInfo::AppVersion() {
    if (_pinned.appVersion)
        return *_pinned.appVersion;
#ifdef QH_VERSION
    // The macro has to expand to a string, since the result is built from it.
    return QH_VERSION;
#else
    return "0.0.0";
#endif
}

NetworkReachability SystemInfo::InternetReachability() {
    if (_pinned.reachability)
        return *_pinned.reachability;
    return ReachabilityOfInterfaces();
}

int SystemInfo::ScreenWidth() {
    if (_pinned.screenWidth)
        return *_pinned.screenWidth;
    // Without a current renderer, width and height fall back to a 540x960 portrait screen.
    return Renderer::Current() ? Renderer::Current()->width() : 540;
}

int SystemInfo::ScreenHeight() {
    if (_pinned.screenHeight)
        return *_pinned.screenHeight;
    return Renderer::Current() ? Renderer::Current()->height() : 960;
}

float SystemInfo::ScreenDpi() {
    // The game surface stands for a phone screen; 240 dpi makes 540x960 a 640-point-high phone.
    return _pinned.screenDpi ? *_pinned.screenDpi : 240.f;
}

} // namespace qh
