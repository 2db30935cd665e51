#pragma once
#include <string_view>

namespace qh {

// Result of the analytics SDK's check of the platform services it needs.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus s);
bool ParseDependencyStatus(std::string_view text, DependencyStatus& out);

} // namespace qh
