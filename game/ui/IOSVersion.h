#pragma once
#include <string>

namespace qh {

class IOSVersion {
public:
    // The iOS build gives no build number to the game: always empty.
    static std::string GetBuildNumber() { return {}; }
};

} // namespace qh
