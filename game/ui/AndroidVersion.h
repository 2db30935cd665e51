#pragma once

namespace qh {

class AndroidVersion {
public:
    // The app's own versionCode from the package manager (asked with GET_ACTIVITIES). Throws
    // PlatformError when the platform refuses; the caller sees it.
    static int GetVersionCode();
};

} // namespace qh
