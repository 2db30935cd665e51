/*
 * Records analytics events as lines in a local file and answers the dependency check with a preset
 * status. User and session setters only store values; LogEvent copies the current ones into each
 * record, so a later change leaves earlier lines alone. Collection starts off and must be enabled
 * before LogEvent does anything. The running SDK is built on first use, and the status names
 * convert both ways through one table.
 */
#include "engine/services/LocalAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/Services.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace qh {

namespace {
// Must keep the order of the enum, because both conversions use the index: entry 3 is
// UnavailableMissing.
constexpr std::array<const char*, 8> kStatusNames = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther"};

std::unique_ptr<AnalyticsSdk>& CurrentSdk() {
    static std::unique_ptr<AnalyticsSdk> sdk;
    return sdk;
}
} // namespace

const char* DependencyStatusName(DependencyStatus s) {
    auto i = static_cast<size_t>(s);
    return i < kStatusNames.size() ? kStatusNames[i] : "UnavailableOther";
}

// Matches the exact spelling, including case, and leaves `out` untouched when nothing matches.
bool ParseDependencyStatus(std::string_view text, DependencyStatus& out) {
    for (size_t i = 0; i < kStatusNames.size(); ++i)
        if (text == kStatusNames[i]) {
            out = static_cast<DependencyStatus>(i);
            return true;
        }
    return false;
}

AnalyticsSdk& AnalyticsSdk::Current() {
    auto& sdk = CurrentSdk();
    if (!sdk)
        sdk = std::make_unique<LocalAnalytics>();
    return *sdk;
}

void AnalyticsSdk::SetCurrent(std::unique_ptr<AnalyticsSdk> sdk) {
    CurrentSdk() = std::move(sdk);
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // The answer arrives like the real check's: later, on the main thread.
    DependencyStatus result = _checkResult;
    // The status is captured by value and `this` is not, so the callback works even if this object
    // is replaced first, and a later SetCheckResult does not change this answer.
    MainThreadDispatcher::Post([done = std::move(done), result] {
        if (done)
            done(result);
    });
}

std::string LocalAnalytics::FilePath() {
    const std::string& dir = Services::DataDir();
    if (dir.empty())
        return {};
    return dir + "/" + FileName;
}

void LocalAnalytics::LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    if (!_collecting)
        return;
    // "name", not "event": the trace line keeps its own "event" key for the kind of record.
    Trace::Event("analytics", {{"name", name}});
    // Without a data folder the event is still traced above; just the file record is skipped.
    std::string path = FilePath();
    if (path.empty())
        return;
    nlohmann::ordered_json line;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    line["timestamp_ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    line["game_time"] = Time::time();
    line["event"] = name;
    // The default argument is JSON null, which becomes {} here, so "params" is an object on every
    // line.
    line["params"] = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    line["user_id"] = _userId;
    line["user_properties"] = _userProperties;
    line["minimum_session_duration"] = _minimumSession;
    line["session_timeout_duration"] = _sessionTimeout;
    // Append mode keeps the events of earlier runs, and closing after each event flushes its line.
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        Log::Warning("analytics: cannot write " + path);
        return;
    }
    // Indent -1 keeps the record on one line, with line breaks inside strings escaped. Invalid
    // UTF-8 is replaced, where the default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fprintf(f, "%s\n", text.c_str());
    std::fclose(f);
}

} // namespace qh
