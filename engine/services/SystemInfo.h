#pragma once
#include "engine/services/NetworkReachability.h"
#include "engine/services/RuntimePlatform.h"
#include "engine/services/SystemLanguage.h"

#include <optional>
#include <string>

namespace qh {

// What the phone would tell about itself, read from this machine. Each fact can be pinned for a
// test or by the services settings; a pinned fact wins over the system's answer.
class SystemInfo {
public:
    struct Overrides {
        std::optional<std::string> deviceModel;
        std::optional<std::string> operatingSystem;
        std::optional<SystemLanguage> language;
        std::optional<std::string> appVersion;
        std::optional<NetworkReachability> reachability;
        std::optional<float> screenDpi;
        std::optional<int> screenWidth, screenHeight;
    };

    static std::string DeviceModel();
    // Name and version, e.g. "Linux 6.1.0-18-amd64 / Debian GNU/Linux 12 (bookworm)".
    static std::string OperatingSystem();
    static SystemLanguage Language();
    // The version set for the app build.
    static std::string AppVersion();
    static NetworkReachability InternetReachability();
    static RuntimePlatform Platform() { return _platform; }
    static void SetPlatform(RuntimePlatform p) { _platform = p; }

    // The game's screen: the render surface, or the pinned size.
    static int ScreenWidth();
    static int ScreenHeight();
    static float ScreenDpi();

    static Overrides& Pinned() { return _pinned; }
    static void ClearPinned() { _pinned = {}; }

    // The pieces the system answers are built from (tests feed them directly).
    static std::string LocaleFromEnvironment();
    static NetworkReachability ReachabilityOfInterfaces();

private:
    // The system's own answers, without the pinned facts.
    static std::string QueryDeviceModel();
    static std::string QueryOperatingSystem();

    static inline Overrides _pinned;
    static inline RuntimePlatform _platform = RuntimePlatform::Android;
};

} // namespace qh
