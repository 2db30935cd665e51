/*
 * Start asks the analytics SDK to check its dependencies; if they are available, the SDK is
 * configured and a login event logged, otherwise the status is kept and an error logged.
 */
#include "game/ads/FirebaseManager.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsSdk.h"

namespace qh {

void FirebaseManager::Start() {
    // The answer may come after this component is gone, so the lambda holds a handle instead of a
    // bare pointer.
    Handle<FirebaseManager> self(this);
    AnalyticsSdk::Current().CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (auto* m = self.Get())
            m->OnDependenciesChecked(status);
    });
}

void FirebaseManager::OnDependenciesChecked(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        InitializeAnalytics();
        return;
    }
    // Analytics stays off for this run; nothing retries.
    Log::Error(std::string("Could not resolve all analytics dependencies: ") + DependencyStatusName(status));
}

void FirebaseManager::InitializeAnalytics() {
    auto& sdk = AnalyticsSdk::Current();
    sdk.SetAnalyticsCollectionEnabled(true);
    sdk.SetUserProperty(AnalyticsSdk::UserPropertySignUpMethod, "Google");
    sdk.SetUserId("uber_user_510");
    sdk.SetMinimumSessionDuration(10);
    sdk.SetSessionTimeoutDuration(30 * 60);
    firebaseInitialized = true;
    // Comes last, so collection, user and session settings are in place before the event.
    AnalyticsLogin();
}

void FirebaseManager::AnalyticsLogin() {
    AnalyticsSdk::Current().LogEvent(AnalyticsSdk::EventLogin);
}

} // namespace qh
