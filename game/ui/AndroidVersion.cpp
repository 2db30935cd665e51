#include "game/ui/AndroidVersion.h"

#include "engine/services/PackageManager.h"

namespace qh {

int AndroidVersion::GetVersionCode() {
    // The package information is a value here, so nothing is left to release on an error.
    PackageInfo info =
        PackageManager::GetPackageInfo(PackageManager::AppPackageName(), PackageManager::GET_ACTIVITIES);
    return info.versionCode;
}

} // namespace qh
