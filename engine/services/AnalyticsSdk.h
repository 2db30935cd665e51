#pragma once
#include "engine/services/DependencyStatus.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace qh {

// The analytics SDK as the game sees it. The running instance is the local stand-in unless one
// is installed.
class AnalyticsSdk {
public:
    // The SDK's standard names.
    static constexpr const char* EventLogin = "login";
    static constexpr const char* UserPropertySignUpMethod = "sign_up_method";

    virtual ~AnalyticsSdk() = default;

    // Checks (and fixes where it can) what the SDK depends on; `done` runs later on the main thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetMinimumSessionDuration(double seconds) = 0;
    virtual void SetSessionTimeoutDuration(double seconds) = 0;
    virtual void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters = {}) = 0;

    static AnalyticsSdk& Current();
    static void SetCurrent(std::unique_ptr<AnalyticsSdk> sdk);
};

} // namespace qh
