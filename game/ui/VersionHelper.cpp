/*
 * Takes the app's version text straight from SystemInfo and picks the build number by the running
 * platform: Android's numeric code becomes decimal text, iOS's is passed on, Linux yields an empty
 * string.
 */
#include "game/ui/VersionHelper.h"

#include "engine/services/SystemInfo.h"
#include "game/ui/AndroidVersion.h"
#include "game/ui/IOSVersion.h"

namespace qh {

std::string VersionHelper::GetApplicationVersion() {
    return SystemInfo::AppVersion();
}

std::string VersionHelper::GetBuildVerNumber() {
    switch (SystemInfo::Platform()) {
    case RuntimePlatform::Android:
        return std::to_string(AndroidVersion::GetVersionCode());
    case RuntimePlatform::IPhonePlayer:
        return IOSVersion::GetBuildNumber();
    case RuntimePlatform::LinuxPlayer:
        break;
    }
    return {};
}

} // namespace qh
