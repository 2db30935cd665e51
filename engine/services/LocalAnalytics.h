#pragma once
#include "engine/services/AnalyticsSdk.h"

#include <map>
#include <string>

namespace qh {

// The analytics stand-in: the dependency check answers with a setting, and every logged event is
// appended as one JSON line to "analytics.jsonl" in the data folder, with the user and session
// settings in force. Nothing is recorded while collection is off.
class LocalAnalytics : public AnalyticsSdk {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit LocalAnalytics(DependencyStatus checkResult = DependencyStatus::Available)
        : _checkResult(checkResult) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { _collecting = enabled; }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        _userProperties[name] = value;
    }
    void SetUserId(const std::string& id) override { _userId = id; }
    void SetMinimumSessionDuration(double seconds) override { _minimumSession = seconds; }
    void SetSessionTimeoutDuration(double seconds) override { _sessionTimeout = seconds; }
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters = {}) override;

    void SetCheckResult(DependencyStatus s) { _checkResult = s; }
    bool collecting() const { return _collecting; }
    const std::string& userId() const { return _userId; }
    const std::map<std::string, std::string>& userProperties() const { return _userProperties; }
    double minimumSessionDuration() const { return _minimumSession; }
    double sessionTimeoutDuration() const { return _sessionTimeout; }
    // The file the events go to; empty when no data folder is set.
    static std::string FilePath();

private:
    DependencyStatus _checkResult;
    bool _collecting = false;
    std::string _userId;
    std::map<std::string, std::string> _userProperties;
    double _minimumSession = 10;
    double _sessionTimeout = 1800;
};

} // namespace qh
