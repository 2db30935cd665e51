#pragma once
#include <string>

namespace qh {

class VersionHelper {
public:
    // The version set for the app build ("1.0.0").
    static std::string GetApplicationVersion();
    // The build number as decimal text, from the platform's package information; empty where the
    // platform offers none. A platform error propagates to the caller.
    static std::string GetBuildVerNumber();
};

} // namespace qh
