#pragma once
#include "engine/services/DependencyStatus.h"
#include "game/core/SingletonBehaviour.h"

namespace qh {

// Switches analytics on once per run and reports one login event. The game's only contact with
// analytics.
class FirebaseManager : public SingletonBehaviour<FirebaseManager> {
public:
    // Until the dependency check answers: unavailable for another reason.
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;

    // Starts the dependency check; the rest follows when it answers.
    void Start() override;
    void AnalyticsLogin();

private:
    void OnDependenciesChecked(DependencyStatus status);
    void InitializeAnalytics();
};

} // namespace qh
