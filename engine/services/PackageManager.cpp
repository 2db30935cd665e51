/*
 * Describes the game's own package and throws for every other name, including an empty one.
 */
#include "engine/services/PackageManager.h"

#include "engine/services/SystemInfo.h"

namespace qh {

PackageInfo PackageManager::GetPackageInfo(const std::string& packageName, int flags) {
    if (packageName.empty() || packageName != _packageName)
        throw PlatformError("NameNotFoundException: " + packageName);
    // A version pinned in SystemInfo shows up here too.
    return {packageName, SystemInfo::AppVersion(), _versionCode, flags};
}

} // namespace qh
