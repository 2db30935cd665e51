/*
 * Opens the store page for the game, using the identifiers read from the publishing settings once,
 * when the object is constructed.
 */
#include "game/ui/ReviewManager.h"

#include "engine/services/SystemInfo.h"
#include "engine/services/UrlOpener.h"
#include "game/ads/PublishingSettings.h"

namespace qh {

ReviewManager::ReviewManager() {
    const auto& store = PublishingSettings::Get().store;
    _iosID = store.iosId;
    _androidID = store.androidId;
}

void ReviewManager::RequestReview() {
    TransitionStore();
}

std::string ReviewManager::StoreUrl() const {
    // Only the iOS player gets the App Store address, which asks for the review form directly.
    // Every other platform, desktop included, falls through to the market address.
    if (SystemInfo::Platform() == RuntimePlatform::IPhonePlayer)
        return "itms-apps://itunes.apple.com/app/id" + std::to_string(_iosID) + "?action=write-review";
    // An empty identifier still opens the store, just without the game's page.
    return "market://details?id=" + _androidID;
}

void ReviewManager::TransitionStore() {
    UrlOpener::Open(StoreUrl());
}

} // namespace qh
